// The commands that add items to the catalogue and remove them.
#include "app/bulk_reports.h"
#include "app/main_dialog.h"
#include "app/refusal_texts.h"
#include "framework/message_dialog.h"

namespace {
constexpr char kUnhideOne[] = "This action will un-hide the folder. Press yes to continue.";
constexpr char kUnhideAll[] = "This action will un-hide all folder. Press yes to continue.";
constexpr char kFileFilter[] = "All Files (*.*)|*.*||";
} // namespace

void MainDialog::OnAddFolder() {
    std::string path;
    if (Chose(m_shell.BrowseForFolder(Handle(), path), path)) AddAndReport(path, ItemFolder);
}

void MainDialog::OnAddFile() {
    std::string path;
    if (Chose(m_shell.ChooseFileToOpen(kFileFilter, path), path)) AddAndReport(path, ItemFile);
}

// Shared by every picker command: an unusable name is told here, and callers go on only with
// Picked::Path, so every other outcome ends the command with at most that message.
bool MainDialog::Chose(Picked picked, const std::string& path) {
    if (picked == Picked::UnusableName) ShowMessage(UnusableNameText(path));
    return picked == Picked::Path;
}

void MainDialog::AddAndReport(const std::string& path, int type) {
    using Result = Catalogue::AddResult;
    const Result result = m_catalogue.AddItem(path, type);
    // Both added results put the item in the list, including the one left visible, so the list
    // commands are refreshed before any message.
    if (result == Result::Added || result == Result::AddedShownBecauseHideFailed)
        UpdateListCommands();
    switch (result) {
    case Result::Added:
    // An item already listed is no error and gets no message.
    case Result::AlreadyListed:
        break;
    case Result::AddedShownBecauseHideFailed:
        ShowMessage(MsgHideFolderFailed, m_catalogue.DiskFailureReason());
        break;
    case Result::NotAFullPath:
    case Result::NotFound:
        ShowMessage(CannotAccessText(path));
        break;
    case Result::NotAddressable:
        ShowMessage(UnaddressableNameText({path}));
        break;
    case Result::Guarded:
        ShowMessage(GuardedPlaceText({path}));
        break;
    case Result::Full:
        ShowMessage(CatalogueFullText(1));
        break;
    case Result::StoreFailed:
        ShowMessage(MsgRegistryModifyFailed, m_catalogue.StoreFailureReason());
        break;
    }
}

void MainDialog::OnDropFiles(HDROP drop) {
    // A drop while a dialog or long work holds the window waits for no one.
    if (!IsWindowEnabled(Handle()) || m_longWork.Running()) {
        DragFinish(drop);
        return;
    }
    std::vector<std::wstring> names;
    // 0xFFFFFFFF asks for the number of dropped names instead of one name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The first query gives the length without the terminator; the second writes the name plus
        // its terminator, which fits in the extra character std::wstring keeps after its contents.
        std::wstring name(DragQueryFileW(drop, i, nullptr, 0), L'\0');
        DragQueryFileW(drop, i, &name[0], static_cast<UINT>(name.size() + 1));
        names.push_back(name);
    }
    DragFinish(drop);
    AddPaths(PathsFromNames(names));
}

AddOutcome MainDialog::AddPaths(const PathsToAdd& toAdd) {
    const Catalogue::MergeOutcome outcome = m_longWork.Run(
        Handle(), "Adding the items...",
        [&](Progress& progress) { return m_catalogue.AddItems(toAdd.paths, progress); },
        [&](const Catalogue::MergeOutcome& done) {
            UpdateListCommands();
            if (!toAdd.unusable.empty()) ShowMessage(UnusableNameText(toAdd.unusable));
            ReportMerge(m_catalogue, done);
        });
    // Unusable names or any refusal outrank a stop: SomeNotAdded first, then Stopped, then Added.
    if (!toAdd.unusable.empty() || RefusedAny(outcome)) return AddOutcome::SomeNotAdded;
    return m_longWork.Stopped() ? AddOutcome::Stopped : AddOutcome::Added;
}

void MainDialog::RemoveSelectedItem() {
    const int row = GetSelectedRow();
    const ItemRecord* record = m_catalogue.RecordAt(row);
    if (!record) return;
    // Only a hidden item asks first, since removing it makes it visible.
    if (record->state == ItemHidden && !Confirm(Handle(), kUnhideOne)) return;
    const Catalogue::ChangeResult result = m_catalogue.RemoveItem(row);
    // On a disk failure nothing is refreshed.
    if (result == Catalogue::ChangeResult::DiskFailed) {
        // the item stays listed, as it stays hidden
        ShowMessage(MsgShowFolderFailed, m_catalogue.DiskFailureReason());
        return;
    }
    // StoreFailed refreshes the list commands too, before the store message is shown.
    UpdateListCommands();
    if (result == Catalogue::ChangeResult::StoreFailed)
        ShowMessage(MsgRegistryModifyFailed, m_catalogue.StoreFailureReason());
}

void MainDialog::RemoveAllItems() {
    // An empty list asks for no confirmation.
    if (m_list.GetItemCount() <= 0) return;
    if (!Confirm(Handle(), kUnhideAll)) return;
    m_longWork.Run(
        Handle(), "Removing the items...",
        [&](Progress& progress) { return m_catalogue.RemoveAll(progress); },
        [&](const Catalogue::BulkResult& result) {
            UpdateListCommands();
            ReportBulk(m_catalogue, result, MsgShowSomeFailed);
        });
}
