/*
 * Builds the calculator window from the layout tables and routes each key click and menu command
 * to the handler its table entry names. Handlers reach the program through one context made of the
 * window's state, services and random source, and run inside a gate that is also handed to
 * Settings, so neither window starts a handler within another. The constructor's order matters:
 * keys chain their tab order from the display, the window's height needs the finished menu bar,
 * and the frame and names need the finished controls.
 */
#include "frm_calc.h"

#include <limits>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include "accessibility.h"
#include "frm_opt.h"
#include "menu_keys.h"
#include "qt_key_press.h"
#include "twips.h"
#include "window_font.h"
#include "window_frame.h"
#include "x11_title.h"

namespace quibo {

using layout::calc_client;

bool DisplayEdit::event(QEvent* event) {
    // Left unclaimed, the key runs the menu item instead of the clipboard's
    // copy or paste.
    if (event->type() == QEvent::ShortcutOverride &&
        layout::shortcut_item(key_press(*static_cast<QKeyEvent*>(event)))) {
        // Ignoring the event leaves the key to shortcut matching; returning true keeps QLineEdit
        // from seeing it and claiming it as an editing key.
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

// CustomizeWindowHint drops the default title-bar hints, so the window asks for a title without
// system buttons.
frmCalc::frmCalc(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      services_(*this), context_{state, services_, random} {
    setObjectName(QString::fromLatin1(layout::calc_name));
    setWindowTitle(QString::fromUtf8(layout::calc_caption));
    frmCalc_Load(state);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFont(window_font(layout::calc_font));
    client->setFixedSize(twips(calc_client.width), twips(calc_client.height));
    setCentralWidget(client);

    txt0 = new DisplayEdit(QString::fromUtf8(layout::txt0.text), client);
    txt0->setObjectName(QString::fromLatin1(layout::txt0.name));
    txt0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // QLineEdit otherwise cuts text at 32767 characters.
    txt0->setMaxLength(std::numeric_limits<int>::max());
    place(txt0, layout::txt0.place);

    lblM = new QLabel(QString::fromUtf8(layout::lblM.text), client);
    lblM->setObjectName(QString::fromLatin1(layout::lblM.name));
    lblM->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblM->setLineWidth(1);
    lblM->setAlignment(Qt::AlignCenter);
    lblM->setFont(window_font(layout::lblM_font));
    lblM->setFocusPolicy(Qt::NoFocus);
    place(lblM, layout::lblM.place);

    build_keys(client);
    build_menus();

    // Read only after build_menus, since the hint depends on the menus. With a 22-pixel bar, a
    // client 4500 twips high (4500 / 15 = 300 pixels) gives a window 322 high, placed 22 higher.
    const int menu_height = menuBar()->sizeHint().height();
    setFixedSize(twips(calc_client.width), twips(calc_client.height) + menu_height);
    // setGeometry places the client area (move would place the frame); the
    // menu bar lies above the designed client origin.
    setGeometry(twips(calc_client.left), twips(calc_client.top) - menu_height,
                twips(calc_client.width), twips(calc_client.height) + menu_height);
    // After setFixedSize, because a frame the window draws itself enlarges that fixed size.
    request_frame(*this, FrameKind::fixed);
    keep_x11_title_readable(*this);
    new FixedSizeKeeper(*this);
    keep_place_when_shown_again(*this);
    txt0->setFocus(Qt::OtherFocusReason);
    name_controls(*this);
}

// Settings has no parent to delete it and holds references to this window's gate and services, so
// it must go before the members do. If it has already closed, the QPointer is null and the delete
// does nothing.
frmCalc::~frmCalc() { delete settings_.data(); }

void frmCalc::run(layout::CalcHandler handler) {
    gate_.run([&] { handler(context_); });
}

void frmCalc::build_keys(QWidget* client) {
    QWidget* previous = txt0;
    for (const layout::KeyDef& def : layout::calc_keys()) {
        auto* button = new KeyButton(QString::fromUtf8(def.caption), to_qcolor(def.colour), client);
        button->setObjectName(QString::fromLatin1(def.name));
        place(button, def.place);
        // The handler is captured by value, so the connection does not depend on the loop's def.
        connect(button, &QPushButton::clicked, this, [this, click = def.click] { run(click); });
        QWidget::setTabOrder(previous, button);
        previous = button;
        keys_.push_back(button);
    }
}

void frmCalc::build_menus() {
    QMenuBar* bar = menuBar();
    // Keeps the bar inside the window even on desktops with a global menu; the window's height
    // counts on it.
    bar->setNativeMenuBar(false);
    for (const layout::MenuDef& def : layout::calc_menus()) {
        // A menu without items is a command in the bar itself.
        if (def.items.empty()) {
            QAction* command = bar->addAction(QString::fromUtf8(def.caption));
            command->setObjectName(QString::fromLatin1(def.name));
            connect(command, &QAction::triggered, this, [this, click = def.click] { run(click); });
            actions_.push_back(command);
            continue;
        }
        QMenu* submenu = bar->addMenu(QString::fromUtf8(def.caption));
        submenu->setObjectName(QString::fromLatin1(def.name));
        menus_.push_back(submenu);
        for (const layout::MenuItemDef& item : def.items) {
            // A null caption marks a separator: it is named and listed for action(), but gets no
            // shortcut or handler.
            QAction* action = item.caption == nullptr
                                  ? submenu->addSeparator()
                                  : submenu->addAction(QString::fromUtf8(item.caption));
            action->setObjectName(QString::fromLatin1(item.name));
            actions_.push_back(action);
            if (item.caption == nullptr)
                continue;
            if (item.ctrl_key != 0)
                action->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(item.ctrl_key)));
            if (item.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            // Qt has already toggled a checkable item when triggered arrives; setChecked does not
            // emit triggered, so restoring the mark cannot run the handler twice.
            connect(action, &QAction::triggered, this, [this, action, item] {
                // The check marks are fixed; triggering would toggle them.
                if (item.checked)
                    action->setChecked(true);
                run(item.click);
            });
        }
    }
}

// Matches the object names set in build_keys; the view's length is passed on, so the name needs no
// terminating zero.
KeyButton* frmCalc::key(std::string_view name) const {
    for (KeyButton* button : keys_)
        if (button->objectName() == QLatin1StringView(name.data(), name.size()))
            return button;
    return nullptr;
}

KeyButton* frmCalc::key(Key which) const { return key(layout::key_def(which).name); }

QMenu* frmCalc::menu(std::string_view name) const {
    for (QMenu* submenu : menus_)
        if (submenu->objectName() == QLatin1StringView(name.data(), name.size()))
            return submenu;
    return nullptr;
}

QAction* frmCalc::action(std::string_view name) const {
    for (QAction* item : actions_)
        if (item->objectName() == QLatin1StringView(name.data(), name.size()))
            return item;
    return nullptr;
}

frmOpt* frmCalc::settings_window() const { return settings_.data(); }

void frmCalc::open_settings_window() {
    // The pointer clears itself when Settings is destroyed on closing, so the next call builds a
    // new window; while one is open, it is only brought forward.
    if (settings_.isNull())
        settings_ = new frmOpt(random, services_, gate_);
    settings_->show();
    settings_->raise();
    settings_->activateWindow();
}

void frmCalc::closeEvent(QCloseEvent* event) {
    // Closed by the windowing system: the program ends with its window. A
    // handler waiting in a box would go on without its window: end at once.
    event->accept();
    // configure_application turns off quitting with the last window, so accepting the close is not
    // enough to end the program.
    if (gate_.busy())
        services_.end_program();
    else
        QCoreApplication::quit();
}

} // namespace quibo
