// The commands that add items to the catalogue and remove them.
#include "app/main_dialog.h"
#include "app/message_dialog.h"
#include "catalogue/path_attributes.h"

namespace {
constexpr char kConfirmCaption[] = "Confirm";
constexpr char kUnhideOne[] = "This action will un-hide the folder. Press yes to continue.";
constexpr char kUnhideAll[] = "This action will un-hide all folder. Press yes to continue.";
constexpr char kFileFilter[] = "All Files (*.*)|*.*||";

// Makes a hidden item visible before it leaves the catalogue. False when it
// stays hidden on disk: then the catalogue must keep it. A missing item has
// nothing left to show.
bool MadeVisible(const ItemRecord& record) {
    return record.state != ItemHidden || ShowPath(record.path) || !PathExists(record.path);
}
} // namespace

void MainDialog::OnAddFolder() {
    std::string path;
    if (m_pickers.BrowseForFolder(Handle(), path)) AddAndReport(path, ItemFolder);
}

void MainDialog::OnAddFile() {
    std::string path;
    if (m_pickers.ChooseFileToOpen(kFileFilter, path)) AddAndReport(path, ItemFile);
}

void MainDialog::AddAndReport(const std::string& path, int type) {
    Catalogue::AddResult result = m_catalogue.AddItem(path, type);
    if (result == Catalogue::AddResult::AlreadyListed) return;
    UpdateListCommands();
    if (result == Catalogue::AddResult::AddedShownBecauseHideFailed) ShowMessage(MsgHideFolderFailed);
}

void MainDialog::RemoveSelectedItem() {
    const int row = GetSelectedRow();
    const ItemRecord* record = m_catalogue.RecordAt(row);
    if (!record) return;
    if (record->state == ItemHidden &&
        MessageBoxA(Handle(), kUnhideOne, kConfirmCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!MadeVisible(*record)) {
        ShowMessage(MsgShowFolderFailed);
        return;
    }
    m_catalogue.RemoveItems({row});
    UpdateListCommands();
}

void MainDialog::RemoveAllItems() {
    if (m_list.GetItemCount() <= 0) return;
    if (MessageBoxA(Handle(), kUnhideAll, kConfirmCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<int> removed;
    for (int row = 0; row < m_catalogue.ItemCount(); ++row)
        if (MadeVisible(*m_catalogue.RecordAt(row))) removed.push_back(row);
    const bool someStayed = static_cast<int>(removed.size()) < m_catalogue.ItemCount();
    m_catalogue.RemoveItems(removed);
    UpdateListCommands();
    if (someStayed) ShowMessage(MsgShowSomeFailed);
}
