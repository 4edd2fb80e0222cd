// The main window's command table: every button and its menu twin run the same
// routine; the update entries feed the menu states from the seven flags.
#include "app/main_dialog.h"

#include "resources/resource_ids.h"

#include <commctrl.h>

struct MainDialog::CommandEntry {
    WORD code;
    WORD id;
    Routine routine;
};

struct MainDialog::UpdateEntry {
    UINT id;
    int MainDialog::*flag;
};

const MainDialog::CommandEntry MainDialog::kCommands[] = {
    {BN_CLICKED, IDC_ADD_FOLDER, &MainDialog::OnAddFolder},
    {BN_CLICKED, IDC_SHOW, &MainDialog::ShowSelectedItem},
    {BN_CLICKED, IDC_HIDE, &MainDialog::HideSelectedItem},
    {BN_CLICKED, IDC_BACKUP, &MainDialog::OnBackup},
    {BN_CLICKED, IDC_REMOVE, &MainDialog::RemoveSelectedItem},
    {0, ID_ACTION_BACKUP, &MainDialog::OnBackup},
    {0, ID_ACTION_RESTORE, &MainDialog::OnRestore},
    {0, ID_FILE_ADD_FOLDER, &MainDialog::OnAddFolder},
    {0, ID_ACTION_REMOVE_ITEM, &MainDialog::RemoveSelectedItem},
    {0, ID_ACTION_REMOVE_ALL, &MainDialog::RemoveAllItems},
    {0, ID_FILE_ADD_FILE, &MainDialog::OnAddFile},
    {0, ID_FILE_HIDE, &MainDialog::HideSelectedItem},
    {0, ID_FILE_HIDE_ALL, &MainDialog::HideAllItems},
    {0, ID_FILE_SHOW, &MainDialog::ShowSelectedItem},
    {0, ID_FILE_SHOW_ALL, &MainDialog::ShowAllItems},
    {0, ID_HELP_ABOUT, &MainDialog::OnAbout},
    {0, ID_SECURITY_CHANGE_PASSWORD, &MainDialog::OnChangePassword},
    {0, IDM_FIND_HIDDEN_ITEMS, &MainDialog::OnFindHiddenItems},
    {BN_CLICKED, IDC_MAIN_LINK, &MainDialog::OnLinkClicked},
    {BN_CLICKED, IDC_ADD_FILE, &MainDialog::OnAddFile},
};

const MainDialog::UpdateEntry MainDialog::kUpdates[] = {
    {ID_ACTION_REMOVE_ALL, &MainDialog::m_canRemoveAll},
    {ID_ACTION_REMOVE_ITEM, &MainDialog::m_canRemoveItem},
    {ID_FILE_HIDE, &MainDialog::m_canHide},
    {ID_FILE_HIDE_ALL, &MainDialog::m_canHideAll},
    {ID_FILE_SHOW, &MainDialog::m_canShow},
    {ID_FILE_SHOW_ALL, &MainDialog::m_canShowAll},
    {ID_ACTION_BACKUP, &MainDialog::m_canBackup},
};

MainDialog::Routine MainDialog::CommandRoutine(WORD code, WORD id) {
    for (const CommandEntry& entry : kCommands)
        if (entry.code == code && entry.id == id) return entry.routine;
    return nullptr;
}

bool MainDialog::OnCommand(WORD code, WORD id, HWND) {
    Routine routine = CommandRoutine(code, id);
    if (!routine) return false;
    // During long work the window takes no input; a command that still arrives
    // (posted by another program) must not start inside it.
    if (!m_longWork.Running()) (this->*routine)();
    return true;
}

bool MainDialog::QueryCommandEnabled(UINT id, bool& enabled) {
    for (const UpdateEntry& entry : kUpdates) {
        if (entry.id != id) continue;
        enabled = this->*entry.flag != 0;
        return true;
    }
    return false;
}

bool MainDialog::OnNotify(NMHDR* header, LRESULT& result) {
    if (header->idFrom != IDC_ITEM_LIST) return false;
    switch (header->code) {
    case NM_CLICK:
    case NM_DBLCLK:
        result = 0; // a click or double click on a row does nothing
        return true;
    case LVN_ITEMCHANGED:
        // Only a change of an item's state can change the selection.
        if (reinterpret_cast<const NMLISTVIEW*>(header)->uChanged & LVIF_STATE)
            UpdateSelectionCommands(GetSelectedRow());
        result = 0;
        return true;
    default:
        return false;
    }
}
