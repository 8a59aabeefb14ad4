// Random play through the real windows: keys, menu items, answers to every
// box, text typed into the display and the Settings window, with the
// calculator's invariants checked after every action.
// QUIBO_PLAY_SEED and QUIBO_PLAY_ACTIONS replay or lengthen a run.
#include <QApplication>
#include <QtTest>
#include <memory>
#include <random>

#include "application.h"
#include "frm_calc.h"
#include "frm_opt.h"
#include "message_box.h"
#include "number_text.h"

using namespace quibo;

namespace {

// Reads a decimal number from the environment. An unset, empty, malformed or too large value gives
// the fallback: "12x" does, while "0" is a valid 0.
std::uint64_t env_number(const char* name, std::uint64_t fallback) {
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const std::uint64_t parsed = value.toULongLong(&ok);
    return ok ? parsed : fallback;
}

// Works back from icon and button count to the style code of a box. A pairing outside this table,
// such as a question with one button, gives -1, which answer() reports as a failure.
int style_of(const QMessageBox& box) {
    const int buttons = static_cast<int>(box.buttons().size());
    switch (box.icon()) {
    case QMessageBox::NoIcon:
        return buttons == 1 ? mb::ok : -1;
    case QMessageBox::Critical:
        return buttons == 1 ? mb::icon_error : -1;
    case QMessageBox::Warning:
        return buttons == 1 ? mb::icon_warning : -1;
    case QMessageBox::Question:
        return buttons == 2 ? mb::yes_no + mb::icon_question : -1;
    default:
        return -1;
    }
}

// Accepts "0" or a run of digits without a leading zero, of any length. "120" passes, "012" fails
// on its first character and "1.5" on the point.
bool total_is_valid(const std::string& total) {
    if (total == "0")
        return true;
    if (total.empty() || total[0] < '1' || total[0] > '9')
        return false;
    return total.find_first_not_of("0123456789") == std::string::npos;
}

// Plays one calculator at a time. act() picks an action, lets the window settle and checks the
// result against the state from before. Every choice comes from rng_ through pick(), so a seed
// replays its run as long as the order and number of draws stay the same. Problems are kept in
// failure for the test to read, since QFAIL would only leave the helper it stands in.
class Player {
  public:
    explicit Player(std::uint64_t seed) : rng_(seed) { start(); }

    void act() {
        // A copy, because the press may change j and z, and check() needs the values that were in
        // force when the key went down.
        const CalculatorState before = window_->state;
        digit_ = -1;
        ended_ = false;
        // Out of 100: 55 key clicks, 20 menu choices, 10 edits of the display and 15 uses of
        // Settings.
        const int kind = pick(100);
        if (kind < 55)
            click_key();
        else if (kind < 75)
            choose_menu_item();
        else if (kind < 85)
            type_into_display();
        else
            use_settings();
        // No event loop is running here, and processEvents() alone does not deliver pending
        // deleteLater() requests, so they are sent explicitly. Otherwise deleted windows would
        // linger into later actions.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        check(before);
        // The replacement waits until check() has read the farewell text from the old window.
        if (ended_) {
            ++finished_runs;
            start();
        }
    }

    int finished_runs = 0;
    int boxes = 0;
    QString failure;

  private:
    void start() {
        // Destroys the old calculator before the new one is built, so two never exist together.
        // The callbacks belong to a window and must be set again on each new one.
        window_.reset();
        window_ = std::make_unique<frmCalc>();
        window_->services().set_message_presenter([this](QMessageBox& box) { return answer(box); });
        // Only notes the end, so the handler that called it carries on. That is how a second call,
        // or a box shown afterwards, can be caught.
        window_->services().set_program_ender([this] {
            if (ended_)
                fail(QStringLiteral("end program called twice"));
            ended_ = true;
        });
        window_->show();
    }

    // Gives 0 to n - 1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    int answer(QMessageBox& box) {
        ++boxes;
        if (style_of(box) < 0)
            fail(QStringLiteral("box with an unknown style: ") + box.text());
        if (box.windowTitle().isEmpty())
            fail(QStringLiteral("box without a title: ") + box.text());
        if (ended_)
            fail(QStringLiteral("box after end program: ") + box.text());
        const QList<QAbstractButton*> buttons = box.buttons();
        // One box in ten is closed without a button; the rest get one of their buttons with equal
        // chance.
        if (pick(10) == 0)
            return button_code(nullptr); // closed by the windowing system
        return button_code(buttons.at(pick(static_cast<int>(buttons.size()))));
    }

    void click_key() {
        frmCalc& w = *window_;
        KeyButton* digits[] = {w.key("cmd0"), w.key("cmd1"), w.key("cmd2"), w.key("cmd3"),
                               w.key("cmd4"), w.key("cmd5"), w.key("cmd6"), w.key("cmd7"),
                               w.key("cmd8"), w.key("cmd9")};
        KeyButton* others[] = {w.key("cmdC"),    w.key("cmdCE"), w.key("cmdBk"), w.key("cmdW"),
                               w.key("cmdSQRT"), w.key("cmdK"),  w.key("cmdP"),  w.key("cmdH"),
                               w.key("CMD1x"),   w.key("cmdf"),  w.key("cmd_"),  w.key("cmdT"),
                               w.key("cmdEq"),   w.key("cmdMC"), w.key("cmdMR"), w.key("cmdMS"),
                               w.key("cmdMT")};
        // Half of the key clicks go to digits, because the ending can only be reached through one.
        // Each digit gets 1 in 20 and each of the 17 other keys 1 in 34. The index into digits is
        // the digit itself, which check() relies on.
        if (pick(2) == 0) {
            digit_ = pick(10);
            digits[digit_]->click();
        } else {
            others[pick(static_cast<int>(std::size(others)))]->click();
        }
    }

    void choose_menu_item() {
        frmCalc& w = *window_;
        QAction* items[] = {w.action("MnuCopy"),  w.action("MnuPaste"),   w.action("MnuEnd"),
                            w.action("MnuHutsu"), w.action("MnuKansuu"),  w.action("MnuKeta"),
                            w.action("MnuTopic"), w.action("MnuVeasion"), w.action("Mnuopt")};
        // The two extra values stand for the shortcuts: with nine items, 9 sends Ctrl+V and 10
        // sends Ctrl+C.
        const int k = pick(static_cast<int>(std::size(items)) + 2);
        if (k == std::size(items))
            QTest::keyClick(w.txt0, Qt::Key_V, Qt::ControlModifier);
        else if (k == std::size(items) + 1)
            QTest::keyClick(w.txt0, Qt::Key_C, Qt::ControlModifier);
        else
            items[k]->trigger();
    }

    void type_into_display() {
        // Fragments that combine into hard cases for number parsing: "1E308" followed by "9" reads
        // 1E3089, beyond the range of a double. Others bring in control characters, full-width
        // digits and a null character.
        static const QString pieces[] = {
            "0",     "1", "9",  "12",   " ",  "\t",   "\n", "\r",
            "-",     "+", ".",  "E",    "e",  "E+",   "E-", "999",
            "1E308", "x", "&H", "１２", "％", "電卓", "😀",  QString(QChar(0)),
            "\x7f",  ",",
        };
        QString text;
        // One text in twenty has 400 pieces; the others have 0 to 11, so an empty text also
        // occurs.
        const int length = pick(20) == 0 ? 400 : pick(12);
        for (int k = 0; k < length; ++k)
            text += pieces[pick(static_cast<int>(std::size(pieces)))];
        if (pick(3) == 0)
            window_->txt0->setText(text);
        else
            window_->txt0->insert(text);
    }

    void use_settings() {
        // Fetched anew for every action, since OK, Cancel or a close may have removed the window
        // since the last one.
        frmOpt* settings = window_->settings_window();
        if (settings == nullptr) {
            window_->action("Mnuopt")->trigger();
            return;
        }
        // Two cases in six toggle a check box, each box being equally likely: a third for chk1,
        // then half of the remaining two thirds for each of the others.
        switch (pick(6)) {
        case 0:
        case 1:
            (pick(3) == 0   ? settings->control<QCheckBox>("chk1")
             : pick(2) == 0 ? settings->control<QCheckBox>("chk2")
                            : settings->control<QCheckBox>("chk3"))
                ->click();
            break;
        case 2:
            settings->control<KeyButton>("cmdOK")->click();
            break;
        case 3:
            settings->control<KeyButton>("cmdCancel")->click();
            break;
        case 4:
            settings->close();
            break;
        default:
            settings->control<QComboBox>("cboF")->setCurrentIndex(pick(2));
            break;
        }
    }

    void check(const CalculatorState& before) {
        const CalculatorState& s = window_->state;
        if (ended_) {
            // The program may end only when j was 3 and the pressed digit equalled z: with z at 7,
            // only the 7 key. The test further down demands the reverse, so the same press is not
            // allowed to pass without ending.
            const bool allowed =
                digit_ >= 1 && before.j == 3 && before.z == static_cast<float>(digit_);
            if (!allowed)
                fail(QStringLiteral("the program ended outside the hidden ending"));
            if (window_->txt0->text() != QStringLiteral("サヨナラ　サヨナラ　サヨナラ"))
                fail(QStringLiteral("no farewell text"));
            // An ended calculator is about to be replaced, so the rules below are not applied to
            // it.
            return;
        }
        if (digit_ >= 1 && before.j == 3 && before.z == static_cast<float>(digit_))
            fail(QStringLiteral("the secret digit did not end the program"));
        if (!total_is_valid(s.Total))
            fail(QStringLiteral("Total is ") + QString::fromStdString(s.Total.substr(0, 40)));
        if (s.Cmd < 0 || s.Cmd > 4)
            fail(QStringLiteral("Cmd is %1").arg(s.Cmd));
        if (s.i != 0 && s.i != 1)
            fail(QStringLiteral("i is %1").arg(s.i));
        if (s.j < 0 || s.j > 3)
            fail(QStringLiteral("j is %1").arg(s.j));
        // The cast drops any fraction, so 2.5 becomes 2 and differs from z.
        if (s.z < 0 || s.z > 9 || s.z != static_cast<float>(static_cast<int>(s.z)))
            fail(QStringLiteral("z is %1").arg(s.z));
        if (digit_ >= 0) {
            // After a digit key, Wrk2 must be the number the display reads as. NaN is not equal to
            // itself, so two NaNs are accepted separately.
            const double shown = parse_number(window_->txt0->text().toStdString());
            if (!(s.Wrk2 == shown || (std::isnan(s.Wrk2) && std::isnan(shown))))
                fail(QStringLiteral("Wrk2 %1 but the display reads %2").arg(s.Wrk2).arg(shown));
        }
        if (!window_->isVisible())
            fail(QStringLiteral("the calculator was left hidden"));
    }

    void fail(const QString& what) {
        // Keeps the first problem, because later ones may only follow from it.
        if (failure.isEmpty())
            failure = what;
    }

    std::mt19937_64 rng_;
    std::unique_ptr<frmCalc> window_;
    int digit_ = -1;
    bool ended_ = false;
};

} // namespace

class RandomPlayTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void randomPlayKeepsTheInvariants() {
        const std::uint64_t seed = env_number("QUIBO_PLAY_SEED", 20261220);
        const std::uint64_t actions = env_number("QUIBO_PLAY_ACTIONS", 100'000);
        qInfo("random play: seed %llu, %llu actions (QUIBO_PLAY_SEED, QUIBO_PLAY_ACTIONS)",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(actions));
        Player player(seed);
        for (std::uint64_t k = 0; k < actions; ++k) {
            player.act();
            // k counts from 0, so repeating a failure at action 41 takes the same seed and at
            // least 42 actions.
            if (!player.failure.isEmpty())
                QFAIL(qPrintable(QStringLiteral("action %1: %2").arg(k).arg(player.failure)));
        }
        qInfo("random play: %d boxes answered, %d runs ended by the hidden ending", player.boxes,
              player.finished_runs);
        // A run that never met the ending has not tested its rules, so it fails. A small
        // QUIBO_PLAY_ACTIONS can fail for this reason alone.
        QVERIFY(player.finished_runs > 0);
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configure_application(app);
    RandomPlayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "random_play_test.moc"
