/*
 * Fills an unset QT_QPA_PLATFORM when DISPLAY is set; Qt tries the listed platforms left to right.
 */
#include "platform_choice.h"

#include <QByteArray>
#include <QtGlobal>

namespace quibo {

void choose_platform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

} // namespace quibo
