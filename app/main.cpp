#include <QApplication>

#include "frm_calc.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The calculator hides itself during one joke; closing the box shown
    // meanwhile must not end the program. Its own close does (closeEvent).
    app.setQuitOnLastWindowClosed(false);
    quibo::frmCalc window;
    window.show();
    return app.exec();
}
