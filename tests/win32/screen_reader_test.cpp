#include <initguid.h>

#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "accessible_names.h"
#include "driver.h"
#include "texts.h"

namespace quibo::driver {
namespace {

// The name a screen reader hears for a window: its client object's, as
// oleacc gives it to another process.
std::optional<std::wstring> spoken_name(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return std::nullopt;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT got = object->get_accName(self, &name);
    object->Release();
    std::wstring text = name != nullptr ? std::wstring(name, SysStringLen(name)) : L"";
    SysFreeString(name);
    if (FAILED(got))
        return std::nullopt;
    return text;
}

// Whether this system gives a window the name annotated on it: tried on a
// window of the test's own.
bool annotation_works() {
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    IAccPropServices* services = nullptr;
    bool works = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
        works = SUCCEEDED(services->SetHwndPropStr(probe, static_cast<DWORD>(OBJID_CLIENT),
                                                   CHILDID_SELF, PROPID_ACC_NAME, L"probe")) &&
                spoken_name(probe) == L"probe";
        services->ClearHwndProps(probe, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 &PROPID_ACC_NAME, 1);
        services->Release();
    }
    DestroyWindow(probe);
    return works;
}

struct Com {
    Com() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~Com() { CoUninitialize(); }
};

// The controls that show no caption of their own: the display, the memory
// label and the line by the shared table, a field by the label before it.
TEST(ScreenReaders, ControlsWithoutACaptionHaveTheirJapaneseNames) {
    const Com com;
    if (!annotation_works())
        GTEST_SKIP() << "this system's oleacc keeps no annotated names (Wine answers "
                        "SetHwndPropStr with E_NOTIMPL)";
    App app;
    app.menu(L"Mnuopt");
    ASSERT_TRUE(comes_true([&] { return app.settings() != nullptr; }));
    HWND settings = app.settings();
    app.settle(settings);
    const struct {
        HWND window;
        const wchar_t* control;
        std::wstring name;
    } cases[] = {
        {app.calc(), L"txt0", widen(layout::accessible_name("txt0"))},
        {app.calc(), L"lblM", widen(layout::accessible_name("lblM"))},
        {settings, L"ln0", widen(layout::accessible_name("ln0"))},
        {settings, L"cboF", texts::LABEL_FONT},
        {settings, L"txtKeta", texts::LABEL_DIGITS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.control));
        EXPECT_EQ(spoken_name(app.control(c.window, c.control)), std::optional{c.name});
    }
}

} // namespace
} // namespace quibo::driver
