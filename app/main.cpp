#include <QApplication>

#include "application.h"
#include "frm_calc.h"

int main(int argc, char* argv[]) {
    quibo::prepare_application();
    QApplication app(argc, argv);
    quibo::configure_application(app);
    quibo::frmCalc window;
    window.show();
    return app.exec();
}
