// Names Windows screen readers announce for controls that show no caption of
// their own, given through the system's dynamic annotation (oleacc). Where
// the system has no annotation service, the controls keep the names the
// system gives them.
#pragma once

#include <string>

#include <windows.h>

struct IAccPropServices;

namespace quibo::win32 {

// Where the windows put the names of their controls.
class ControlNames {
  public:
    // The name of `control` as a whole (its client object, as readers ask).
    virtual void name(HWND control, const std::string& utf8_name) = 0;

  protected:
    ~ControlNames() = default;
};

class ScreenReaderNames final : public ControlNames {
  public:
    ScreenReaderNames();
    ~ScreenReaderNames();
    ScreenReaderNames(const ScreenReaderNames&) = delete;
    ScreenReaderNames& operator=(const ScreenReaderNames&) = delete;

    void name(HWND control, const std::string& utf8_name) override;

  private:
    bool com_ = false;
    IAccPropServices* services_ = nullptr;
};

} // namespace quibo::win32
