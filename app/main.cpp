/*
 * Runs the early argument check and the platform steps before constructing QApplication, which
 * takes its own options out of argc and argv. The leftover check therefore has to follow it, and
 * the window comes last.
 */
#include <QApplication>

#include "application.h"
#include "command_line.h"
#include "frm_calc.h"
#include "platform_choice.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> done = quibo::answer_before_start(argc, argv))
        return *done;
    quibo::choose_platform();
    quibo::prepare_application();
    quibo::end_quietly_without_display(true);
    QApplication app(argc, argv);
    quibo::end_quietly_without_display(false);
    if (const std::optional<int> done = quibo::reject_leftover_arguments(argc, argv))
        return *done;
    quibo::configure_application(app);
    quibo::frmCalc window;
    window.show();
    return app.exec();
}
