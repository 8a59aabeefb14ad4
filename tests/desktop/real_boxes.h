// Shows the calculator's boxes for real; once `shown` says a box is on screen,
// runs the check on it and presses Yes or OK.
#pragma once

#include <functional>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "frm_calc.h"
#include "message_box.h"
#include "message_style.h"

namespace quibo::testing {

inline void look_at_boxes(frmCalc& window, std::function<bool(QMessageBox&)> shown,
                          const char* not_shown, std::function<void(QMessageBox&)> check) {
    window.services().set_message_presenter([shown, not_shown, check](QMessageBox& box) {
        QTimer::singleShot(0, &box, [&box, shown, not_shown, check] {
            if (shown(box))
                check(box);
            else
                QTest::qFail(not_shown, __FILE__, __LINE__);
            QAbstractButton* answer = box.defaultButton();
            for (QAbstractButton* button : box.buttons())
                if (button_code(button) == id::yes)
                    answer = button;
            answer->click();
        });
        return exec_message_box(box);
    });
    window.services().set_program_ender([] { QFAIL("the program must not end"); });
}

} // namespace quibo::testing
