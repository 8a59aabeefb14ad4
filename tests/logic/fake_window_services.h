// A recording WindowServices: answers Yes/No boxes from a script, OK boxes
// with OK, and keeps every call in order.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "window_services.h"

namespace quibo::testing {

// Fields an operation has no use for keep their defaults, so any two Call{"hide"} are equal.
struct Call {
    Call(std::string op_, std::string text_ = {}, int style_ = 0, std::string title_ = {})
        : op(std::move(op_)), text(std::move(text_)), style(style_), title(std::move(title_)) {}
    // "message", "display", "caption", "colour", "label", "hide", "show", "settings", "end"
    std::string op;
    std::string text;
    int style = 0;
    std::string title;
    // Compares all four fields, so a wrong style or title fails a test just as a wrong text does.
    bool operator==(const Call&) const = default;
};

inline Call message(std::string text, int style = mb::ok, std::string title = "電卓") {
    return Call{"message", std::move(text), style, std::move(title)};
}

class FakeWindowServices : public WindowServices {
  public:
    // Answers to Yes/No boxes, used up from the front; they must be queued before the key that
    // asks is pressed.
    std::deque<int> yes_no_answers;
    std::vector<Call> calls;
    // Holds what was last written and is also what display_text() hands back, so a test can plant
    // text here for the next key to read.
    std::string display = "0";
    std::string memory_label;
    std::map<Key, std::string> captions{{Key::CMD1x, "1/x"}, {Key::cmdC, "C"}, {Key::cmdP, "%"}};
    std::map<Key, Colour> colours{{Key::CMD1x, COLOUR_LIGHT_CYAN},
                                  {Key::cmdC, COLOUR_LIGHT_RED},
                                  {Key::cmdP, COLOUR_LIGHT_CYAN}};
    bool visible = true;
    bool ended = false;
    // Set when a recorded call follows end_program(); reading the display is not recorded and does
    // not count.
    bool called_after_end = false;
    int unanswered_questions = 0;

    int show_message(const std::string& text, int style, const std::string& title) override {
        record(Call{"message", text, style, title});
        // Only a box of exactly this style takes an answer from the script; any other returns OK
        // and leaves the script as it is.
        if (style != mb::yes_no + mb::icon_question)
            return id::ok;
        if (yes_no_answers.empty()) {
            // A question the script has no answer for gets No and is counted, so the run goes on
            // and a test can check the count.
            ++unanswered_questions;
            return id::no;
        }
        int answer = yes_no_answers.front();
        yes_no_answers.pop_front();
        return answer;
    }
    std::string display_text() override { return display; }
    void set_display_text(const std::string& text) override {
        record(Call{"display", text});
        display = text;
    }
    void set_key_caption(Key key, const std::string& text) override {
        // The record does not say which key changed; the captions map does.
        record(Call{"caption", text});
        captions[key] = text;
    }
    void set_key_colour(Key key, Colour colour) override {
        record(Call{"colour", std::to_string(colour)});
        colours[key] = colour;
    }
    void set_memory_label(const std::string& text) override {
        record(Call{"label", text});
        memory_label = text;
    }
    void hide_calculator_window() override {
        record(Call{"hide"});
        visible = false;
    }
    void show_calculator_window() override {
        record(Call{"show"});
        visible = true;
    }
    void open_settings_window() override { record(Call{"settings"}); }
    void end_program() override {
        // Recorded before ended is set, so the first end is not itself taken for a call after the
        // end.
        record(Call{"end"});
        ended = true;
    }

    std::vector<Call> messages() const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.op == "message")
                out.push_back(c);
        return out;
    }

  private:
    void record(Call call) {
        if (ended)
            called_after_end = true;
        calls.push_back(std::move(call));
    }
};

} // namespace quibo::testing
