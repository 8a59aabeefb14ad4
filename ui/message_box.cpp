/*
 * Turns a text, a title and a numeric style into a Qt message box and reports the answer as a
 * number. The number for a button is stored on the button itself, as a dynamic property, while the
 * box is built. Once the box has run, the clicked button is read back through the same property,
 * so a button added by other means has no code to find.
 */
#include "message_box.h"

#include <QAbstractButton>
#include <QPushButton>

#include "window_services.h"

namespace quibo {

namespace {
constexpr char CODE_PROPERTY[] = "buttonCode";

QPushButton* add_button(QMessageBox& box, const QString& text, QMessageBox::ButtonRole role,
                        int code) {
    QPushButton* button = box.addButton(text, role);
    button->setProperty(CODE_PROPERTY, code);
    return button;
}
} // namespace

std::unique_ptr<QMessageBox> make_message_box(const QString& text, int style,
                                              const QString& title) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    // A lone carriage return would be laid out as a blank.
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box->setText(shown);
    switch (style) {
    case MB_ICONERROR:
        box->setIcon(QMessageBox::Critical);
        break;
    case MB_ICONWARNING:
        box->setIcon(QMessageBox::Warning);
        break;
    case MB_YESNO + MB_ICONQUESTION:
        box->setIcon(QMessageBox::Question);
        break;
    default:
        box->setIcon(QMessageBox::NoIcon);
        break;
    }
    // The mask drops the icon bits, so MB_YESNO + MB_ICONQUESTION also counts as MB_YESNO here.
    if ((style & 0xF) == MB_YESNO) {
        QPushButton* yes =
            add_button(*box, QStringLiteral("はい(&Y)"), QMessageBox::YesRole, IDYES);
        QPushButton* no = add_button(*box, QStringLiteral("いいえ(&N)"), QMessageBox::NoRole, IDNO);
        box->setDefaultButton(yes);
        // Escape then answers as No does, with IDNO.
        box->setEscapeButton(no);
    } else {
        QPushButton* ok = add_button(*box, QStringLiteral("OK"), QMessageBox::AcceptRole, IDOK);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
    }
    return box;
}

int button_code(const QAbstractButton* button) {
    if (button == nullptr)
        return IDNO;
    bool ok = false;
    // toInt clears ok when the property was not set; such a button counts as IDNO, as does no
    // button at all.
    int code = button->property(CODE_PROPERTY).toInt(&ok);
    return ok ? code : IDNO;
}

int exec_message_box(QMessageBox& box) {
    box.exec();
    return button_code(box.clickedButton());
}

} // namespace quibo
