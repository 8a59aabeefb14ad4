#include <windows.h>

#include <commctrl.h>

#include "frm_calc.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show_command) {
    // The manifest asks for version 6 of the common controls.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    quibo::win32::ScreenReaderNames names;
    quibo::win32::frmCalc window(instance, names);
    window.show(show_command);
    return window.run();
}
