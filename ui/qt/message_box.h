// Message boxes with the platform's style codes and button results.
#pragma once

#include <functional>
#include <memory>

#include <QMessageBox>

namespace quibo {

// Builds an application-modal box; each button carries its result code in
// the "buttonCode" property. A "\r" in the text starts a new line. The box
// is centred on the screen, wide enough for its title beside the window
// manager's title-bar buttons (on Wayland, for its title in its own title
// bar), and kept above the owner while the owner is shown.
std::unique_ptr<QMessageBox> make_message_box(const QString& text, int style, const QString& title,
                                              QWidget* owner = nullptr);

// Shows a built box and returns the code of the button pressed.
using MessagePresenter = std::function<int(QMessageBox&)>;

// The real presenter: runs the box; closing it by other means counts as No.
int exec_message_box(QMessageBox& box);

int button_code(const QAbstractButton* button);

} // namespace quibo
