#include <windows.h>

#include <gtest/gtest.h>

#include "driver.h"

// Usage: win32_window_tests QUIBO_EXE [GoogleTest flags]
int wmain(int argc, wchar_t** argv) {
    // Pixels and twips as the screen has them, not scaled for an old program.
    SetProcessDPIAware();
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        quibo::driver::set_program(argv[1]);
    return RUN_ALL_TESTS();
}
