// The single-instance mutex, with another holder played by this test.
#include "app/shell_app.h"

#include <gtest/gtest.h>

#include <thread>

namespace {
// The process id keeps this mutex name apart from other test runs at the same time.
std::string UniqueName(const char* purpose) {
    return std::string("VarnSingleInstanceTest-") + purpose + "-" +
           std::to_string(GetCurrentProcessId());
}
} // namespace

TEST(SingleInstance, TheFirstInstanceRunsAndASecondIsRefusedAtOnce) {
    const std::string name = UniqueName("refused");
    ShellApp app;
    // Nothing holds the name yet, so the first call reports no other instance; the second call on
    // the same object must then find it held.
    EXPECT_FALSE(app.IsAlreadyRunning(name));
    DWORD start = GetTickCount();
    EXPECT_TRUE(app.IsAlreadyRunning(name));
    EXPECT_LT(GetTickCount() - start, 1000u) << "a plain second start must not wait";
}

TEST(SingleInstance, ARelaunchedCopyWaitsForItsLauncherToEnd) {
    const std::string name = UniqueName("launcher");
    HANDLE launcher = CreateMutexA(nullptr, FALSE, name.c_str());
    ASSERT_NE(launcher, nullptr);
    // The launcher's handle closes after 300 ms, well inside the 5000 ms the relaunched copy may
    // wait, so its wait succeeds.
    std::thread launcherEnds([launcher] {
        Sleep(300);
        CloseHandle(launcher);
    });
    EXPECT_FALSE(ShellApp().IsAlreadyRunning(name, 5000));
    launcherEnds.join();
}

TEST(SingleInstance, ARelaunchedCopyGivesUpWhenTheHolderStays) {
    const std::string name = UniqueName("stays");
    HANDLE holder = CreateMutexA(nullptr, FALSE, name.c_str());
    ASSERT_NE(holder, nullptr);
    // Only 200 ms of waiting while the holder keeps its handle, so the copy gives up and reports a
    // running instance.
    EXPECT_TRUE(ShellApp().IsAlreadyRunning(name, 200));
    CloseHandle(holder);
}
