// Runs the catalogue's long commands, in the main window and in the uninstall
// switch alike: a progress dialog with Cancel while the work goes on, then the
// command's report, unless a close was asked for meanwhile.
#pragma once

#include "app/progress_dialog.h"

class LongWork {
public:
    LongWork() = default;
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Runs `work(progress)` with `owner` (may be null) disabled, then
    // `report(result)`; after a close asked for meanwhile the owner closes
    // instead and nothing is reported. Returns the work's result.
    template <typename Work, typename Report>
    auto Run(HWND owner, const char* text, Work&& work, Report&& report) {
        ProgressDialog progress(owner, text);
        m_progress = &progress;
        auto result = work(static_cast<Progress&>(progress));
        m_progress = nullptr;
        m_stopped = progress.Stopped();
        if (!m_closeAfterWork)
            report(result);
        else if (owner)
            PostMessageA(owner, WM_CLOSE, 0, 0);
        return result;
    }

    bool Running() const { return m_progress != nullptr; }
    // During work: the work stops after its current item and the owner closes
    // once it has; true. Without work: false, and nothing changes.
    bool CloseAfterWork();
    // The last work was stopped (Cancel or close) before it was done.
    bool Stopped() const { return m_stopped; }

private:
    ProgressDialog* m_progress = nullptr;
    bool m_closeAfterWork = false;
    bool m_stopped = false;
};
