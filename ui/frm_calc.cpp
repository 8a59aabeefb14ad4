/*
 * Builds the calculator window from Qt widgets and hands its clicks and menu commands to free
 * functions in namespace quibo. The constructor works in a fixed order: state is loaded, widgets
 * and menus are created, wire connects them, and the window is sized last because its height
 * depends on the finished menu bar. From then on a click goes from the button's signal to a
 * private member and on to the free handler, which works on the shared state and services_.
 * Settings is a separate window that borrows services_, so this object must outlive it.
 */
#include "frm_calc.h"

#include <limits>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include "digit_entry.h"
#include "frm_opt.h"
#include "joke_replies.h"
#include "operators.h"
#include "prank_modes.h"
#include "twips.h"
#include "window_font.h"

namespace quibo {

namespace {
// Designed measures in twips, without the menu bar; they pass through twips() before Qt sees them.
// They repeat calc_client in calc_window_layout.h, so change both together.
constexpr int CLIENT_WIDTH = 4410;
constexpr int CLIENT_HEIGHT = 2895;
constexpr int CLIENT_LEFT = 45;
constexpr int CLIENT_TOP = 615;
// The usual key size. Only C, CE and Back pass a width of their own, 1065.
constexpr int KEY_WIDTH = 615;
constexpr int KEY_HEIGHT = 405;

} // namespace

// Before a shortcut fires, Qt offers the key to the focused widget as a ShortcutOverride, and a
// line edit accepts it for copy and paste. That would keep MnuCopy and MnuPaste from running while
// the display has the focus.
bool DisplayEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) {
            // Ignoring the event lets the shortcut go ahead. Returning true without calling the
            // base class matters, since QLineEdit::event would accept it again.
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

// CustomizeWindowHint with only the title hint leaves a title bar without the usual buttons.
// services_ is bound to this window before its widgets exist, so no handler that reaches a widget
// may run until they are built.
frmCalc::frmCalc(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      services_(*this) {
    setObjectName(QStringLiteral("frmCalc"));
    setWindowTitle(QStringLiteral("QUIBO電卓"));
    frmCalc_Load(state);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFont(window_font(9));
    client->setFixedSize(twips(CLIENT_WIDTH), twips(CLIENT_HEIGHT));
    setCentralWidget(client);

    // The widgets below are children of client, which deletes them; the member pointers only refer
    // to them.
    txt0 = new DisplayEdit(QStringLiteral("0"), client);
    txt0->setObjectName(QStringLiteral("txt0"));
    txt0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Lifts QLineEdit's default limit of 32767 characters, so the widget does not cut the text it
    // is given.
    txt0->setMaxLength(std::numeric_limits<int>::max());
    place(txt0, 120, 0, 4170, 315);

    lblM = new QLabel(client);
    lblM->setObjectName(QStringLiteral("lblM"));
    lblM->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblM->setLineWidth(1);
    lblM->setAlignment(Qt::AlignCenter);
    lblM->setFont(window_font(8.25));
    lblM->setFocusPolicy(Qt::NoFocus);
    place(lblM, 225, 495, 480, 375);

    // wire reads the button and action pointers, which have no value until both build steps have
    // set them.
    build_keys(client);
    build_menus();
    wire();

    // Asked for only after build_menus, because the hint depends on the menu bar's entries. A menu
    // bar 20 pixels high makes the window 20 pixels taller and starts it 20 pixels higher, so the
    // display keeps its designed place on the screen.
    const int menu_height = menuBar()->sizeHint().height();
    setFixedSize(twips(CLIENT_WIDTH), twips(CLIENT_HEIGHT) + menu_height);
    // setGeometry places the client area (move would place the frame); the
    // menu bar lies above the designed client origin.
    setGeometry(twips(CLIENT_LEFT), twips(CLIENT_TOP) - menu_height, twips(CLIENT_WIDTH),
                twips(CLIENT_HEIGHT) + menu_height);
    txt0->setFocus(Qt::OtherFocusReason);
}

// Settings has no parent to delete it. It goes here, before the members are destroyed, because it
// holds a reference to services_. If it has already been destroyed the pointer is null and delete
// does nothing.
frmCalc::~frmCalc() { delete settings_.data(); }

// Null when no Settings window exists.
frmOpt* frmCalc::settings_window() const { return settings_.data(); }

void frmCalc::build_keys(QWidget* client) {
    // Makes one key with client as its parent. The object name equals the member's name, as in the
    // table of calc_window_layout.cpp.
    auto key = [client](const char* name, const char* caption, Colour colour, int left, int top,
                        int width = KEY_WIDTH) {
        auto* button = new KeyButton(QString::fromUtf8(caption), to_qcolor(colour), client);
        button->setObjectName(QString::fromLatin1(name));
        place(button, left, top, width, KEY_HEIGHT);
        return button;
    };
    // Created in tab order.
    cmdC = key("cmdC", "C", COLOUR_LIGHT_RED, 3240, 480, 1065);
    cmdCE = key("cmdCE", "CE", COLOUR_LIGHT_RED, 2055, 480, 1065);
    cmdBk = key("cmdBk", "Back", COLOUR_LIGHT_RED, 945, 480, 1065);
    cmd7 = key("cmd7", "7", COLOUR_LIGHT_CYAN, 945, 960);
    cmd8 = key("cmd8", "8", COLOUR_LIGHT_CYAN, 1605, 960);
    cmd9 = key("cmd9", "9", COLOUR_LIGHT_CYAN, 2265, 960);
    cmdW = key("cmdW", "/", COLOUR_LIGHT_RED, 2955, 960);
    cmdSQRT = key("cmdSQRT", "sqrt", COLOUR_LIGHT_CYAN, 3720, 960);
    cmd4 = key("cmd4", "4", COLOUR_LIGHT_CYAN, 945, 1425);
    cmd5 = key("cmd5", "5", COLOUR_LIGHT_CYAN, 1605, 1425);
    cmd6 = key("cmd6", "6", COLOUR_LIGHT_CYAN, 2265, 1425);
    cmdK = key("cmdK", "*", COLOUR_LIGHT_RED, 2955, 1425);
    cmdP = key("cmdP", "%", COLOUR_LIGHT_CYAN, 3630, 1425);
    cmd1 = key("cmd1", "1", COLOUR_LIGHT_CYAN, 945, 1890);
    cmd2 = key("cmd2", "2", COLOUR_LIGHT_CYAN, 1605, 1890);
    cmd3 = key("cmd3", "3", COLOUR_LIGHT_CYAN, 2280, 1890);
    cmdH = key("cmdH", "-", COLOUR_LIGHT_RED, 2955, 1890);
    CMD1x = key("CMD1x", "1/x", COLOUR_LIGHT_CYAN, 3630, 1890);
    cmd0 = key("cmd0", "0", COLOUR_LIGHT_CYAN, 945, 2355);
    cmdf = key("cmdf", "+/-", COLOUR_LIGHT_CYAN, 1605, 2355);
    cmd_ = key("cmd_", ".", COLOUR_LIGHT_CYAN, 2265, 2355);
    cmdT = key("cmdT", "+", COLOUR_LIGHT_RED, 2955, 2355);
    cmdEq = key("cmdEq", "=", COLOUR_LIGHT_RED, 3630, 2355);
    cmdMC = key("cmdMC", "MC", COLOUR_LIGHT_RED, 165, 960);
    cmdMR = key("cmdMR", "MR", COLOUR_LIGHT_RED, 165, 1425);
    cmdMS = key("cmdMS", "MS", COLOUR_LIGHT_RED, 165, 1890);
    cmdMT = key("cmdMT", "M+", COLOUR_LIGHT_RED, 165, 2355);

    // The display followed by the 27 keys. A new key must be added here as well as created above.
    QWidget* order[] = {txt0, cmdC, cmdCE, cmdBk, cmd7,  cmd8,  cmd9,  cmdW, cmdSQRT, cmd4,
                        cmd5, cmd6, cmdK,  cmdP,  cmd1,  cmd2,  cmd3,  cmdH, CMD1x,   cmd0,
                        cmdf, cmd_, cmdT,  cmdEq, cmdMC, cmdMR, cmdMS, cmdMT};
    // Starts at 1 because each step links a widget to the one before it: first txt0 to cmdC, then
    // cmdC to cmdCE. The pairs have to be set from front to back to form one chain.
    for (std::size_t k = 1; k < std::size(order); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);
}

void frmCalc::build_menus() {
    QMenuBar* bar = menuBar();
    // Keeps the bar inside the window on platforms with a shared menu bar; the constructor
    // reserves height for it there.
    bar->setNativeMenuBar(false);
    auto item = [](QMenu* menu, const char* name, const char* text) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    // The tick is set before wire connects anything, and setChecked does not emit triggered, so no
    // handler runs.
    auto ticked = [](QAction* action) {
        action->setCheckable(true);
        action->setChecked(true);
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    MnuEdit = bar->addMenu(QStringLiteral("編集(&E)"));
    MnuEdit->setObjectName(QStringLiteral("MnuEdit"));
    MnuCopy = item(MnuEdit, "MnuCopy", "コピー(&C)");
    // Works while the display has the focus only because DisplayEdit gives up this key; the same
    // holds for Ctrl+V below.
    MnuCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    MnuPaste = item(MnuEdit, "MnuPaste", "貼り付け(&P)");
    MnuPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    MnuEnd = item(MnuEdit, "MnuEnd", "電卓の終了(&X)");

    MnuView = bar->addMenu(QStringLiteral("表示(&V)"));
    MnuView->setObjectName(QStringLiteral("MnuView"));
    MnuHutsu = ticked(item(MnuView, "MnuHutsu", "普通の電卓(&T)"));
    MnuKansuu = ticked(item(MnuView, "MnuKansuu", "関数電卓(&S)"));
    MnuKugiri1 = separator(MnuView, "MnuKugiri1");
    MnuKeta = ticked(item(MnuView, "MnuKeta", "桁を区切る(&I)"));

    MnuHelp = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    MnuHelp->setObjectName(QStringLiteral("MnuHelp"));
    MnuTopic = item(MnuHelp, "MnuTopic", "トピックの検索(&H)");
    MnuKugiri2 = separator(MnuHelp, "MnuKugiri2");
    MnuVeasion = item(MnuHelp, "MnuVeasion", "バージョン情報(&A)");

    // An action placed directly on the bar, so choosing it triggers at once instead of opening a
    // submenu. Without an ampersand the text defines no access key.
    Mnuopt = bar->addAction(QStringLiteral("設定(O)"));
    Mnuopt->setObjectName(QStringLiteral("Mnuopt"));
}

// Runs once, after all buttons and actions exist; a second call would make every click run its
// handler twice. Both signals carry a checked flag, which Qt drops because the handlers take no
// argument.
void frmCalc::wire() {
    auto click = [this](KeyButton* button, void (frmCalc::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    auto trigger = [this](QAction* action, void (frmCalc::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    click(cmd0, &frmCalc::cmd0_Click);
    click(cmd1, &frmCalc::cmd1_Click);
    click(cmd2, &frmCalc::cmd2_Click);
    click(cmd3, &frmCalc::cmd3_Click);
    click(cmd4, &frmCalc::cmd4_Click);
    click(cmd5, &frmCalc::cmd5_Click);
    click(cmd6, &frmCalc::cmd6_Click);
    click(cmd7, &frmCalc::cmd7_Click);
    click(cmd8, &frmCalc::cmd8_Click);
    click(cmd9, &frmCalc::cmd9_Click);
    click(cmdT, &frmCalc::cmdT_Click);
    click(cmdH, &frmCalc::cmdH_Click);
    click(cmdK, &frmCalc::cmdK_Click);
    click(cmdW, &frmCalc::cmdW_Click);
    click(cmdEq, &frmCalc::cmdEq_Click);
    click(cmdBk, &frmCalc::cmdBk_Click);
    click(cmd_, &frmCalc::cmd_Click);
    click(cmdf, &frmCalc::cmdf_Click);
    click(cmdSQRT, &frmCalc::cmdSQRT_Click);
    click(cmdMC, &frmCalc::cmdMC_Click);
    click(cmdMR, &frmCalc::cmdMR_Click);
    click(cmdMS, &frmCalc::cmdMS_Click);
    click(cmdMT, &frmCalc::cmdMT_Click);
    click(cmdCE, &frmCalc::cmdCE_Click);
    click(CMD1x, &frmCalc::CMD1x_Click);
    click(cmdC, &frmCalc::cmdC_Click);
    click(cmdP, &frmCalc::cmdP_Click);
    trigger(MnuCopy, &frmCalc::MnuCopy_Click);
    trigger(MnuPaste, &frmCalc::MnuPaste_Click);
    trigger(MnuEnd, &frmCalc::MnuEnd_Click);
    trigger(MnuHutsu, &frmCalc::MnuHutsu_Click);
    trigger(MnuKansuu, &frmCalc::MnuKansuu_Click);
    trigger(MnuKeta, &frmCalc::MnuKeta_Click);
    trigger(MnuTopic, &frmCalc::MnuTopic_Click);
    trigger(MnuVeasion, &frmCalc::MnuVeasion_Click);
    trigger(Mnuopt, &frmCalc::Mnuopt_Click);
}

// Gives the button for a Key, the widget counterpart of layout::key_def.
KeyButton* frmCalc::key(Key key) const {
    switch (key) {
    case Key::CMD1x:
        return CMD1x;
    case Key::cmdC:
        return cmdC;
    case Key::cmdP:
        return cmdP;
    }
    // Only a value outside the enumerators gets here; returning a real button spares callers a
    // null test.
    return CMD1x;
}

// Keeps at most one Settings window. The window deletes itself after closing and QPointer then
// turns null, so the next call builds a new one, with its load step run afresh. While one is open,
// the call brings it to the front.
void frmCalc::open_settings_window() {
    if (settings_.isNull())
        settings_ = new frmOpt(random, services_);
    settings_->show();
    settings_->raise();
    settings_->activateWindow();
}

void frmCalc::closeEvent(QCloseEvent* event) {
    // Closed by the windowing system: the program ends with its window.
    event->accept();
    // Needed because configure_application turns off quitting when the last window closes;
    // accepting the event alone would leave the program running without a window.
    QCoreApplication::quit();
}

// The quibo:: prefix is required in these forwarders: inside the class the plain name finds the
// member, which hides the free function.
void frmCalc::cmd0_Click() { quibo::cmd0_Click(state, services_); }
void frmCalc::cmd1_Click() { quibo::cmd1_Click(state, services_); }
void frmCalc::cmd2_Click() { quibo::cmd2_Click(state, services_); }
void frmCalc::cmd3_Click() { quibo::cmd3_Click(state, services_); }
void frmCalc::cmd4_Click() { quibo::cmd4_Click(state, services_); }
void frmCalc::cmd5_Click() { quibo::cmd5_Click(state, services_); }
void frmCalc::cmd6_Click() { quibo::cmd6_Click(state, services_); }
void frmCalc::cmd7_Click() { quibo::cmd7_Click(state, services_); }
void frmCalc::cmd8_Click() { quibo::cmd8_Click(state, services_); }
void frmCalc::cmd9_Click() { quibo::cmd9_Click(state, services_); }
void frmCalc::cmdT_Click() { quibo::cmdT_Click(state, services_); }
void frmCalc::cmdH_Click() { quibo::cmdH_Click(state, services_); }
void frmCalc::cmdK_Click() { quibo::cmdK_Click(state, services_); }
void frmCalc::cmdW_Click() { quibo::cmdW_Click(state, services_); }
void frmCalc::cmdEq_Click() { quibo::cmdEq_Click(state, services_); }
void frmCalc::cmdBk_Click() { quibo::cmdBk_Click(state, services_); }
void frmCalc::cmd_Click() { quibo::cmd_Click(state, services_); }
void frmCalc::cmdf_Click() { quibo::cmdf_Click(state, services_); }
void frmCalc::cmdSQRT_Click() { quibo::cmdSQRT_Click(state, services_); }
void frmCalc::cmdMC_Click() { quibo::cmdMC_Click(state, services_); }
void frmCalc::cmdMR_Click() { quibo::cmdMR_Click(state, services_); }
void frmCalc::cmdMS_Click() { quibo::cmdMS_Click(state, services_); }
void frmCalc::cmdMT_Click() { quibo::cmdMT_Click(state, services_); }
void frmCalc::cmdCE_Click() { quibo::cmdCE_Click(state, services_); }
void frmCalc::CMD1x_Click() { quibo::CMD1x_Click(state, services_); }
void frmCalc::cmdC_Click() { quibo::cmdC_Click(state, services_); }
// The one key handler that also takes the generator.
void frmCalc::cmdP_Click() { quibo::cmdP_Click(state, services_, random); }
void frmCalc::MnuCopy_Click() { quibo::MnuCopy_Click(state, services_); }
void frmCalc::MnuPaste_Click() { quibo::MnuPaste_Click(state, services_); }
void frmCalc::MnuEnd_Click() { quibo::MnuEnd_Click(state, services_); }

// The check marks are fixed by design; triggering a checkable item toggles it.
void frmCalc::MnuHutsu_Click() {
    // Qt has already flipped the tick when triggered arrives, so it is put back first. setChecked
    // emits toggled but not triggered, so this does not call itself.
    MnuHutsu->setChecked(true);
    quibo::MnuHutsu_Click(state, services_);
}
void frmCalc::MnuKansuu_Click() {
    MnuKansuu->setChecked(true);
    quibo::MnuKansuu_Click(state, services_);
}
void frmCalc::MnuKeta_Click() {
    MnuKeta->setChecked(true);
    quibo::MnuKeta_Click(state, services_);
}

void frmCalc::MnuTopic_Click() { quibo::MnuTopic_Click(state, services_); }
void frmCalc::MnuVeasion_Click() { quibo::MnuVeasion_Click(state, services_); }
// Needs no calculator state, so it goes straight to the services, the same interface the logic
// handlers use.
void frmCalc::Mnuopt_Click() { services_.open_settings_window(); }

} // namespace quibo
