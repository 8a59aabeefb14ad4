// What screen readers see of the windows: names for the controls without a
// caption, Settings as a window, message boxes as modal alerts, and menu
// items whose accessibility action returns before the box it opens.
#pragma once

#include <QWidget>

namespace quibo {

// Once, after the application object exists.
void install_accessibility();

// Names a window's controls; call when they are all built.
void name_controls(QWidget& window);

} // namespace quibo
