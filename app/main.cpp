#include <QApplication>

#include "application.h"
#include "frm_calc.h"
#include "platform_choice.h"

int main(int argc, char* argv[]) {
    quibo::choose_platform();
    QApplication app(argc, argv);
    quibo::configure_application(app);
    quibo::frmCalc window;
    window.show();
    return app.exec();
}
