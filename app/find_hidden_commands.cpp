// Find hidden items: a folder or drive the user picks is searched for hidden
// items that the list does not hold, and the items the user checks are added to
// the list or made visible.
#include "app/found_items_dialog.h"
#include "app/main_dialog.h"
#include "app/refusal_texts.h"
#include "catalogue/folder_lister_win.h"
#include "catalogue/item_disk_win.h"
#include "framework/message_dialog.h"

void MainDialog::OnFindHiddenItems() {
    std::string folder;
    if (!Chose(m_shell.BrowseForFolder(Handle(), folder), folder)) return;
    const int rows = m_catalogue.ItemCount();
    const HiddenItemSearch search = m_longWork.Run(
        Handle(), "Searching for hidden items...",
        [&](Progress& progress) {
            return FindHiddenItems(folder, SystemFolderLister(), SystemItemDisk(), m_catalogue,
                                   progress);
        },
        [](const HiddenItemSearch&) {});
    // Resolving the listed items may have merged two rows of one item.
    if (m_catalogue.ItemCount() != rows) UpdateListCommands();
    // Cancelled, or the window closes once the work is done: nothing is offered.
    if (!m_longWork.Stopped()) OfferFoundItems(folder, search);
}

void MainDialog::OfferFoundItems(const std::string& folder, const HiddenItemSearch& search) {
    if (!search.folderRead) return ShowMessage(CannotAccessText(folder));
    if (search.found.empty())
        return ShowMessage(NothingHiddenFoundText(folder, search.unreadableFolders));
    FoundItemsDialog dialog(Handle(), folder, search);
    dialog.DoModal();
    const std::vector<std::string>& chosen = dialog.Chosen();
    switch (dialog.GetChoice()) {
    case FoundItemsDialog::Choice::AddToList:
        // As dropped items are added: recorded, then hidden (they are already).
        AddPaths({chosen, {}});
        return;
    case FoundItemsDialog::Choice::MakeVisible:
        m_longWork.Run(
            Handle(), "Showing the items...",
            [&](Progress& progress) { return ShowFoundItems(chosen, SystemItemDisk(), progress); },
            [](const std::vector<std::string>& failed) {
                if (!failed.empty()) ShowMessage(MsgShowSomeFailed, SystemItemDisk().LastFailure());
            });
        return;
    case FoundItemsDialog::Choice::Nothing:
        return;
    }
}
