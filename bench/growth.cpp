// Cost of one key press as Total or the display grows, through the real
// calculator window on the offscreen platform. Prints a table (and a CSV
// with --csv FILE) of microseconds per press for each length.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "application.h"
#include "frm_calc.h"

namespace {

// Median microseconds of `rounds` presses, each prepared by `setup`.
template <typename Setup, typename Press> double median_us(int rounds, Setup setup, Press press) {
    std::vector<double> times;
    QElapsedTimer timer;
    for (int k = 0; k < rounds; ++k) {
        setup();
        timer.start();
        press();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quibo::configure_application(app);
    quibo::frmCalc window;
    window.services().set_message_presenter([](QMessageBox&) { return quibo::id::no; });
    window.show();
    QCoreApplication::processEvents();
    FILE* csv = nullptr;
    if (argc > 2 && QByteArray(argv[1]) == "--csv")
        csv = std::fopen(argv[2], "w");
    if (csv)
        std::fprintf(csv, "length,digit_us,ce_us,back_us\n");
    std::printf("%10s %12s %12s %12s\n", "length", "digit µs", "CE µs", "Back µs");
    for (int length : {10, 100, 1000, 3000, 10000, 30000, 100000}) {
        const std::string digits = "1" + std::string(length - 1, '2');
        const QString text(length, QLatin1Char('C'));
        const int rounds = length >= 30000 ? 15 : 51;
        auto type_number = [&] {
            window.state.Total = digits;
            window.state.i = 1;
            window.state.Cmd = 0;
            window.txt0->setText(QString::fromStdString(digits));
            QCoreApplication::processEvents();
        };
        const double digit = median_us(rounds, type_number, [&] { window.key("cmd5")->click(); });
        const double ce = median_us(
            rounds,
            [&] {
                window.txt0->setText(text);
                QCoreApplication::processEvents();
            },
            [&] { window.key("cmdCE")->click(); });
        const double back = median_us(rounds, type_number, [&] { window.key("cmdBk")->click(); });
        std::printf("%10d %12.1f %12.1f %12.1f\n", length, digit, ce, back);
        if (csv)
            std::fprintf(csv, "%d,%.1f,%.1f,%.1f\n", length, digit, ce, back);
    }
    if (csv)
        std::fclose(csv);
    return 0;
}
