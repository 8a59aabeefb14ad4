// Answers the calculator's message boxes from a script instead of showing
// them, and records what each box held.
#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>
#include <deque>
#include <vector>

#include "frm_calc.h"
#include "message_box.h"

namespace quibo::testing {

struct ShownBox {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QStringList buttons;
    bool calculator_visible;
};

class ScriptedBoxes {
  public:
    explicit ScriptedBoxes(frmCalc& window) : window_(window) {
        window.services().set_message_presenter([this](QMessageBox& box) { return answer(box); });
        window.services().set_program_ender([this] { ++ended; });
    }

    std::deque<QString> answers; // button texts to press on Yes/No boxes
    std::vector<ShownBox> shown;
    int ended = 0;
    int unanswered = 0;

    void yes() { answers.push_back(QStringLiteral("はい(&Y)")); }
    void no() { answers.push_back(QStringLiteral("いいえ(&N)")); }

  private:
    int answer(QMessageBox& box) {
        ShownBox record{box.text(), box.windowTitle(), box.icon(), {}, window_.isVisible()};
        const bool question = box.buttons().size() > 1;
        // A question the script leaves unanswered gets いいえ (no button's code).
        QAbstractButton* chosen = question ? nullptr : box.defaultButton();
        QString wanted;
        if (question && answers.empty())
            ++unanswered;
        if (question && !answers.empty()) {
            wanted = answers.front();
            answers.pop_front();
        }
        for (QAbstractButton* button : box.buttons()) {
            record.buttons << button->text();
            if (button->text() == wanted)
                chosen = button;
        }
        shown.push_back(record);
        return button_code(chosen);
    }

    frmCalc& window_;
};

} // namespace quibo::testing
