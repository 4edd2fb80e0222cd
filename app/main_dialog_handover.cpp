// Paths that reach the main window from outside its own commands: given to the
// /add switch at the start, or handed over by a later start of the program.
// They wait until the window is open and free (no dialog, no long work), and
// those that arrive close together, as Explorer starts one copy per item of a
// selection, are added as one drop would add them.
#include "app/main_dialog.h"

#include "app/path_handover.h"

#include <algorithm>

namespace {
constexpr UINT_PTR kGatherTimer = 1;
// Explorer starts the copies for a selection within moments of one another.
constexpr UINT kGatherMs = 300;
} // namespace

void MainDialog::QueueAdd(const PathsToAdd& paths) {
    m_queued.Append(paths);
    if (m_stage == Stage::Open)
        SetTimer(Handle(), kGatherTimer, kGatherMs, nullptr); // restarts the wait
}

bool MainDialog::OnCopyData(HWND, const COPYDATASTRUCT& data) {
    std::vector<std::wstring> names;
    // Once closing (the gate refused, say) nothing would add them: the sender is told.
    if (m_stage == Stage::Closing || !ReadHandover(data, names)) return false;
    QueueAdd(PathsFromNames(names));
    return true;
}

bool MainDialog::OnTimer(UINT_PTR id) {
    if (id != kGatherTimer) return false;
    KillTimer(Handle(), kGatherTimer);
    AddQueuedWhenFree();
    return true;
}

// A box or the long work that held the window ended: paths that came meanwhile
// are added shortly after.
void MainDialog::OnEnable(bool enabled) {
    if (enabled && m_stage == Stage::Open && !m_queued.Empty())
        SetTimer(Handle(), kGatherTimer, kGatherMs, nullptr);
}

void MainDialog::AddQueuedWhenFree() {
    if (m_stage != Stage::Open || m_queued.Empty() || !IsWindowEnabled(Handle()) ||
        m_longWork.Running())
        return;
    const PathsToAdd paths = m_queued;
    m_queued = {};
    const AddOutcome outcome = AddPaths(paths);
    m_queuedAddOutcome = m_queuedAddRan ? std::max(m_queuedAddOutcome, outcome) : outcome;
    m_queuedAddRan = true;
}
