// Program-wide settings of the Qt application, shared by main and the tests.
#pragma once

#include <QApplication>
#include <QIcon>

namespace quibo {

// Before the QApplication exists. The windows' fonts and colours are their
// own, so Qt reads no desktop settings: no platform theme plugin (GTK's on
// GNOME-like desktops), no desktop palette or fonts.
void prepare_application();

// Name, quitting, font, style and palette (the same under any platform theme),
// Qt's Japanese texts and accessibility; the window icon follows the first
// window's first frame.
void configure_application(QApplication& app);

QIcon application_icon();

} // namespace quibo
