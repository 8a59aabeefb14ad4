// Program-wide settings of the Qt application, shared by main and the tests.
#pragma once

#include <QApplication>

namespace quibo {

void configure_application(QApplication& app);

} // namespace quibo
