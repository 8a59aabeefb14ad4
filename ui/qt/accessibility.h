// What screen readers see of the windows: names for the controls without a
// caption, Settings as a window, message boxes as modal alerts, and menu
// items whose accessibility action returns before the box it opens.
#pragma once

#include <QMessageBox>
#include <QWidget>

#include "message_style.h"

namespace quibo {

// Once, after the application object exists.
void install_accessibility();

// Names a window's controls; call when they are all built.
void name_controls(QWidget& window);

// Names a message box's icon and button row; call once its icon is set.
void name_box_parts(QMessageBox& box, BoxIcon icon);

} // namespace quibo
