// Both windows built in the test's own process: what they give the system
// where the driver cannot look from outside.
#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "accessible_names.h"
#include "control_ids.h"
#include "fake_window_services.h"
#include "frm_calc.h"
#include "frm_opt.h"
#include "settings_window_layout.h"

namespace quibo::win32 {
namespace {

class RecordingNames final : public ControlNames {
  public:
    void name(HWND control, const std::string& utf8_name) override {
        named[GetDlgCtrlID(control)] += utf8_name; // twice named shows as both
    }
    std::map<int, std::string> named; // by control ID
};

// The names the shared tables give: a control's own, else a field's label.
std::map<int, std::string> designed_names() {
    std::map<int, std::string> names;
    for (const layout::AccessibleName& entry : layout::accessible_names()) {
        const std::string control = entry.control;
        if (control == layout::txt0.name)
            names[control_id::txt0] = entry.name;
        else if (control == layout::lblM.name)
            names[control_id::lblM] = entry.name;
        else if (control == layout::ln0.name)
            names[control_id::ln0] = entry.name;
    }
    const auto controls = layout::settings_controls();
    for (std::size_t index = 0; index < controls.size(); ++index) {
        const int id = control_id::settings_control(static_cast<int>(index));
        if (const char* own = layout::accessible_name(controls[index].name))
            names[id] = own;
        else if (const layout::SettingsControlDef* label = layout::field_label(index))
            names[id] = label->text;
    }
    return names;
}

// Each control's name for screen readers, on a recording stand-in for the
// system's annotation service (which Wine lacks).
TEST(ScreenReaderNames, EveryUncaptionedControlIsNamedFromTheSharedTables) {
    RecordingNames names;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    frmCalc calc(instance, names);
    const Scale scale;
    RandomSource random;
    testing::FakeWindowServices services;
    HandlerGate gate;
    const frmOpt settings(instance, scale, random, services, gate, names);
    const std::map<int, std::string> expected = designed_names();
    // The display, the memory label, the line and both fields.
    EXPECT_EQ(expected.size(), 5U);
    EXPECT_EQ(names.named, expected);
}

// Both windows show the program's icons, the large one in Alt+Tab and the
// small one on their taskbar buttons: their classes hold the same handles,
// loaded once from the program.
TEST(WindowClasses, ShareTheProgramsIcons) {
    RecordingNames names;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const frmCalc calc(instance, names);
    const auto icons = [&](const wchar_t* name) {
        WNDCLASSEXW info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(GetClassInfoExW(instance, name, &info)) << "no class";
        return std::pair{info.hIcon, info.hIconSm};
    };
    const auto [large, small] = icons(calc_class);
    EXPECT_NE(large, nullptr);
    EXPECT_NE(small, nullptr);
    EXPECT_EQ(icons(settings_class), icons(calc_class));
}

} // namespace
} // namespace quibo::win32
