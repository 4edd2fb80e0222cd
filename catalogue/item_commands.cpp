// The commands that add items to the catalogue and remove them.
#include "app/main_dialog.h"
#include "app/message_dialog.h"

namespace {
constexpr char kConfirmCaption[] = "Confirm";
constexpr char kUnhideOne[] = "This action will un-hide the folder. Press yes to continue.";
constexpr char kUnhideAll[] = "This action will un-hide all folder. Press yes to continue.";
constexpr char kFileFilter[] = "All Files (*.*)|*.*||";
} // namespace

void MainDialog::OnAddFolder() {
    std::string path;
    // A cancelled browse adds nothing.
    if (m_shell.BrowseForFolder(Handle(), path)) AddAndReport(path, ItemFolder);
}

void MainDialog::OnAddFile() {
    std::string path;
    if (m_shell.ChooseFileToOpen(kFileFilter, path)) AddAndReport(path, ItemFile);
}

void MainDialog::AddAndReport(const std::string& path, int type) {
    Catalogue::AddResult result = m_catalogue.AddItem(path, type);
    // An item already listed changes nothing, so the list commands stay as they are; any other
    // result refreshes them, including an item added but left shown.
    if (result == Catalogue::AddResult::AlreadyListed) return;
    UpdateListCommands();
    if (result == Catalogue::AddResult::AddedShownBecauseHideFailed) ShowMessage(MsgHideFolderFailed);
}

void MainDialog::RemoveSelectedItem() {
    const int row = GetSelectedRow();
    const ItemRecord* record = m_catalogue.RecordAt(row);
    if (!record) return;
    // Confirmation is asked only for a hidden item; a shown item is removed without asking.
    if (record->state == ItemHidden &&
        MessageBoxA(Handle(), kUnhideOne, kConfirmCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!m_catalogue.RemoveItem(row)) {
        ShowMessage(MsgShowFolderFailed);
        return;
    }
    UpdateListCommands();
}

void MainDialog::RemoveAllItems() {
    // An empty list returns before the confirmation box is shown.
    if (m_list.GetItemCount() <= 0) return;
    if (MessageBoxA(Handle(), kUnhideAll, kConfirmCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const bool allRemoved = m_catalogue.RemoveAll();
    // The commands are refreshed whether or not every removal worked, and the failure message
    // comes after.
    UpdateListCommands();
    if (!allRemoved) ShowMessage(MsgShowSomeFailed);
}
