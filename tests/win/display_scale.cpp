/*
 * Runs a filtered set of this program's tests in a child process while HKCU LogPixels holds
 * another DPI. RunTestsAtDpi first builds a ScopedLogPixels, which opens or creates the Desktop
 * key, records whether LogPixels existed and its old DWORD, and writes the new DPI. Only then does
 * it start the child, so the child reads the new value when it starts. The child shares this
 * process's standard handles and is waited on. The guard restores or deletes the value when it
 * leaves scope, after the child has ended.
 */
#include "display_scale.h"

#include "framework/unique_handle.h"

namespace {
constexpr char kDesktopKey[] = "Control Panel\\Desktop";
constexpr char kLogPixels[] = "LogPixels";
// Sixty seconds, used both for the normal wait and for the wait after TerminateProcess.
constexpr DWORD kChildWaitMs = 60000;

// LogPixels set for the life of the object, then as it was (or gone again).
class ScopedLogPixels {
public:
    explicit ScopedLogPixels(UINT dpi) {
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr);
        m_key.reset(key);
        // In: the buffer's byte count. A value larger than a DWORD makes the query fail, so
        // m_hadValue stays false.
        DWORD size = sizeof(m_old);
        m_hadValue = RegQueryValueExA(m_key.get(), kLogPixels, nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(&m_old), &size) == ERROR_SUCCESS;
        Write(dpi);
    }
    ~ScopedLogPixels() {
        if (m_hadValue)
            Write(m_old);
        else
            RegDeleteValueA(m_key.get(), kLogPixels);
    }
    ScopedLogPixels(const ScopedLogPixels&) = delete;
    ScopedLogPixels& operator=(const ScopedLogPixels&) = delete;

private:
    void Write(DWORD dpi) {
        RegSetValueExA(m_key.get(), kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof(dpi));
    }

    UniqueRegistryKey m_key;
    DWORD m_old = 0;
    bool m_hadValue = false;
};
} // namespace

DWORD RunTestsAtDpi(UINT dpi, const std::string& filter) {
    ScopedLogPixels logPixels(dpi);
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string commandLine =
        std::string("\"") + program + "\" --gtest_also_run_disabled_tests --gtest_filter=" + filter;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION info{};
    // Handle inheritance must be TRUE so the standard handles in startup reach the child;
    // CreateProcessA needs a writable command line, hence data().
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &info))
        return GetLastError();
    // Only the process handle is waited on, so the thread handle is closed at once.
    CloseHandle(info.hThread);
    UniqueKernelHandle process(info.hProcess);
    // Bounded, so that a hung child cannot outlive ctest's limit and leave the
    // prefix at another DPI for the tests after it.
    if (WaitForSingleObject(process.get(), kChildWaitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), WAIT_TIMEOUT);
        WaitForSingleObject(process.get(), kChildWaitMs);
    }
    // Stays STILL_ACTIVE (259) unless GetExitCodeProcess fills it in.
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeProcess(process.get(), &exitCode);
    return exitCode;
}
