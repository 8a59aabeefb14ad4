// The driver itself: a run of it that ends in the middle of a test (a
// failure that kills it, a timeout) leaves no program behind.
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "driver.h"

namespace quibo::driver {
namespace {

constexpr wchar_t pid_file_variable[] = L"QUIBO_DRIVER_PID_FILE";

// Run only by the test below, in a driver of its own: starts the program,
// tells its process ID and ends the driver at once, destroying nothing.
TEST(Driver, DISABLED_StartsAProgramAndEnds) {
    const wchar_t* file = _wgetenv(pid_file_variable);
    if (file == nullptr)
        GTEST_SKIP() << "started by AProgramEndsWithItsDriver only";
    App app;
    std::ofstream(file) << app.pid() << std::endl;
    TerminateProcess(GetCurrentProcess(), 3);
}

TEST(Driver, AProgramEndsWithItsDriver) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"quibo_driver_test_pid.txt";
    DeleteFileW(file.c_str());
    SetEnvironmentVariableW(pid_file_variable, file.c_str());
    std::wstring command = L"\"" + std::wstring(self) + L"\" \"" + program() +
                           L"\" --gtest_also_run_disabled_tests"
                           L" --gtest_filter=Driver.DISABLED_StartsAProgramAndEnds";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION driver{};
    ASSERT_TRUE(CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &driver));
    SetEnvironmentVariableW(pid_file_variable, nullptr);
    const DWORD waited = WaitForSingleObject(driver.hProcess, START_MS + STEP_MS);
    CloseHandle(driver.hThread);
    CloseHandle(driver.hProcess);
    ASSERT_EQ(waited, WAIT_OBJECT_0) << "the inner driver did not end";
    DWORD pid = 0;
    std::ifstream(file.c_str()) >> pid;
    DeleteFileW(file.c_str());
    ASSERT_NE(pid, 0U) << "the inner driver started no program";
    HANDLE left = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    if (left == nullptr)
        return; // gone already
    const bool ended = WaitForSingleObject(left, STEP_MS) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(left, 1);
    CloseHandle(left);
    EXPECT_TRUE(ended) << "the program outlived its driver";
}

} // namespace
} // namespace quibo::driver
