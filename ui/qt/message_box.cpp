#include "message_box.h"

#include <QAbstractButton>
#include <QPushButton>

#include "message_style.h"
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
    const BoxLook look = box_look(style);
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
    if (look.buttons == BoxButtons::yes_no) {
        QPushButton* yes =
            add_button(*box, QStringLiteral("はい(&Y)"), QMessageBox::YesRole, id::yes);
        QPushButton* no =
            add_button(*box, QStringLiteral("いいえ(&N)"), QMessageBox::NoRole, id::no);
        box->setDefaultButton(yes);
        box->setEscapeButton(no);
    } else {
        QPushButton* ok = add_button(*box, QStringLiteral("OK"), QMessageBox::AcceptRole, id::ok);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
    }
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
