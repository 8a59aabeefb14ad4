/*
 * Gives controls names for screen readers through the system's accessibility property service,
 * which is created once with the object and used by each call to name.
 */
#include "screen_reader_names.h"

#include <initguid.h>

#include <oleacc.h>

#include "wide_text.h"

namespace quibo::win32 {

ScreenReaderNames::ScreenReaderNames()
    : com_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &services)))
        services_ = static_cast<IAccPropServices*>(services);
}

ScreenReaderNames::~ScreenReaderNames() {
    if (services_ != nullptr)
        services_->Release();
    // Comes after the release, since the service must not be used once COM is closed, and runs
    // only to balance a successful CoInitializeEx.
    if (com_)
        CoUninitialize();
}

void ScreenReaderNames::name(HWND control, const std::string& utf8_name) {
    // Without the service, or refused by it, the control keeps the system's name.
    if (services_ != nullptr)
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_NAME, to_wide(utf8_name).c_str());
}

} // namespace quibo::win32
