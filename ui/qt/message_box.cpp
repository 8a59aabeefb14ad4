#include "message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>

#include "accessibility.h"
#include "box_keys.h"
#include "message_style.h"
#include "qt_key_press.h"
#include "title_bar.h"
#include "window_frame.h"
#include "window_services.h"
#include "x11_title.h"

namespace quibo {

namespace {
constexpr char CODE_PROPERTY[] = "buttonCode";

// Window managers draw a window menu or icon, minimise, maximise and close
// beside the title; each about two lines of their title font wide.
constexpr int TITLE_BAR_BUTTONS = 4;
constexpr int TITLE_BAR_PADDING = 1; // the frame's margins, in button widths

// The width a box needs for its title and the title-bar buttons beside it.
int title_bar_width(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = 2 * metrics.height();
    return metrics.horizontalAdvance(title) + (TITLE_BAR_BUTTONS + TITLE_BAR_PADDING) * button;
}

class MessageBox : public QMessageBox {
    Q_OBJECT

  public:
    MessageBox(QWidget* owner, BoxButtons buttons) : owner_(owner), buttons_(buttons) {}

  protected:
    // The keys that reach the box itself: Escape and the letters. Escape is
    // the rules' alone; QMessageBox would answer いいえ with it.
    void keyPressEvent(QKeyEvent* event) override {
        const int answer = box_answer(box_key_action(buttons_, key_press(*event)));
        for (QAbstractButton* button : buttons())
            if (answer != 0 && button_code(button) == answer) {
                button->click();
                return;
            }
        if (event->key() == Qt::Key_Escape)
            return;
        QMessageBox::keyPressEvent(event);
    }

    void showEvent(QShowEvent* event) override {
        widen_for_title();
        QMessageBox::showEvent(event); // sizes the box and centres it on the screen
        // Set after the centring, which would otherwise centre on the owner.
        const bool above_owner = owner_ && owner_->isVisible();
        if (QWindow* native = windowHandle())
            native->setTransientParent(above_owner ? owner_->windowHandle() : nullptr);
        if (!above_owner)
            QTimer::singleShot(0, this, [this] { make_transient_for_no_window(*this); });
    }

  private:
    void widen_for_title() {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (grid == nullptr || grid == widened_)
            return;
        widened_ = grid;
        const QMargins margins = grid->contentsMargins();
        // A frame of the box's own has no buttons beside the title.
        const auto* own_bar = findChild<TitleBar*>();
        const int bar =
            own_bar != nullptr ? own_bar->needed_width() : title_bar_width(windowTitle());
        const int room = bar - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }

    QPointer<QWidget> owner_;
    BoxButtons buttons_;
    QPointer<QGridLayout> widened_;
};

// Standard buttons: Qt's own Japanese translation names them はい(&Y) and
// いいえ(&N), as the design does.
QMessageBox::StandardButton standard_button(int code) {
    switch (code) {
    case id::yes:
        return QMessageBox::Yes;
    case id::no:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QPushButton* add_button(QMessageBox& box, QMessageBox::StandardButton which, int code) {
    QPushButton* button = box.addButton(which);
    button->setProperty(CODE_PROPERTY, code);
    return button;
}
} // namespace

std::unique_ptr<QMessageBox> make_message_box(const QString& text, int style, const QString& title,
                                              QWidget* owner) {
    const BoxLook look = box_look(style);
    std::unique_ptr<QMessageBox> box = std::make_unique<MessageBox>(owner, look.buttons);
    new FixedSizeKeeper(*box);
    keep_x11_title_readable(*box);
    box->setWindowModality(Qt::ApplicationModal); // sets the window flags anew
    if (draws_own_frame())
        draw_own_frame(*box, FrameKind::fixed);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    // A lone carriage return would be laid out as a blank.
    box->setText(QString::fromStdString(box_lines(text.toStdString())));
    switch (look.icon) {
    case BoxIcon::error:
        box->setIcon(QMessageBox::Critical);
        break;
    case BoxIcon::warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case BoxIcon::question:
        box->setIcon(QMessageBox::Question);
        break;
    case BoxIcon::none:
        box->setIcon(QMessageBox::NoIcon);
        break;
    }
    // In the rules' tab order; the first has the focus when the box opens.
    for (const int code : box_buttons(look.buttons)) {
        QPushButton* button = add_button(*box, standard_button(code), code);
        if (code == box_buttons(look.buttons).front())
            box->setDefaultButton(button);
    }
    name_box_parts(*box, look.icon);
    return box;
}

int button_code(const QAbstractButton* button) {
    if (button == nullptr)
        return id::no;
    bool ok = false;
    int code = button->property(CODE_PROPERTY).toInt(&ok);
    return ok ? code : id::no;
}

int exec_message_box(QMessageBox& box) {
    box.exec();
    return button_code(box.clickedButton());
}

} // namespace quibo

#include "message_box.moc"
