/*
 * Lists the search's found items with a check box per row, the list taking each cell's text from
 * CellText as its row source. A checked count kept from the list's item-change notifications
 * enables or disables both choices. Add, Show and Enter go through Choose, which collects the
 * checked paths and closes; Cancel closes with the choice left at Nothing.
 */
#include "app/found_items_dialog.h"

#include "app/refusal_texts.h"
#include "framework/message_font.h"
#include "resources/resource_ids.h"

#include <commctrl.h>

FoundItemsDialog::FoundItemsDialog(HWND owner, const std::string& folder,
                                   const HiddenItemSearch& search)
    : WhiteDialog(IDD_FOUND_ITEMS, owner), m_folder(folder), m_search(search) {}

void FoundItemsDialog::DoDataExchange() { BindControl(IDC_FOUND_LIST, m_list); }

BOOL FoundItemsDialog::OnInitDialog() {
    WhiteDialog::OnInitDialog();
    // Paths in every script.
    for (int id : {IDC_FOUND_FOLDER, IDC_FOUND_LIST, IDC_FOUND_NOTE})
        UseMessageFont(GetDlgItem(Handle(), id));

    // CellText indexes m_search.found by row, so the list holds exactly this many rows.
    const int count = static_cast<int>(m_search.found.size());
    SetDlgItemTextA(Handle(), IDC_FOUND_FOLDER, FoundItemsText(count, m_folder).c_str());
    if (m_search.unreadableFolders > 0)
        SetDlgItemTextA(Handle(), IDC_FOUND_NOTE,
                        (UnsearchedFoldersText(m_search.unreadableFolders) + ".").c_str());

    RECT client;
    GetClientRect(m_list.Handle(), &client);
    // Room is left for a vertical scroll bar: a 500-pixel client with a 17-pixel bar gives 483,
    // split 386 and 97.
    const int width = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL);
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    m_list.InsertColumn(0, "Path", width * 4 / 5);
    // Type takes the remainder, not width / 5, so the integer division loses no pixel.
    m_list.InsertColumn(1, "Type", width - width * 4 / 5);
    m_list.SetSource(this);
    m_list.AppendRows(count, true);
    UpdateChoices();
    SetFocus(m_list.Handle());
    return FALSE; // the focus is set
}

const char* FoundItemsDialog::CellText(int row, int column) const {
    const FoundItem& item = m_search.found[row];
    return column == 0 ? item.path.c_str() : TypeWord(item.type);
}

bool FoundItemsDialog::OnCommand(WORD code, WORD id, HWND) {
    if (code != BN_CLICKED) return false;
    switch (id) {
    case IDC_FOUND_ADD:
        Choose(Choice::AddToList);
        return true;
    case IDC_FOUND_SHOW:
        Choose(Choice::MakeVisible);
        return true;
    case IDCANCEL:
        SendMessageA(Handle(), WM_CLOSE, 0, 0);
        return true;
    default:
        return false;
    }
}

void FoundItemsDialog::OnOK() { Choose(Choice::AddToList); }

bool FoundItemsDialog::OnNotify(NMHDR* header, LRESULT& result) {
    if (header->idFrom != IDC_FOUND_LIST || header->code != LVN_ITEMCHANGED) return false;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Only state-image changes count, since that part of the state holds the check box; selection
    // and focus changes leave the count alone.
    if ((change->uChanged & LVIF_STATE) &&
        ((change->uOldState ^ change->uNewState) & LVIS_STATEIMAGEMASK)) {
        // A change of every row at once is counted anew.
        if (change->iItem < 0) {
            // An iItem of -1 stands for every row at once, so the rows are counted again rather
            // than adjusted.
            m_checked = 0;
            for (int row = 0; row < m_list.GetItemCount(); ++row)
                m_checked += m_list.IsChecked(row) ? 1 : 0;
        } else {
            // Adds 1 when a box becomes checked, subtracts 1 when it is cleared, and adds 0
            // otherwise.
            m_checked += (ListView::ShowsChecked(change->uNewState) ? 1 : 0) -
                         (ListView::ShowsChecked(change->uOldState) ? 1 : 0);
        }
        UpdateChoices();
    }
    result = 0;
    return true;
}

void FoundItemsDialog::UpdateChoices() {
    EnableWindow(GetDlgItem(Handle(), IDC_FOUND_ADD), m_checked > 0);
    EnableWindow(GetDlgItem(Handle(), IDC_FOUND_SHOW), m_checked > 0);
}

void FoundItemsDialog::Choose(Choice choice) {
    std::vector<std::string> chosen;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.IsChecked(row)) chosen.push_back(m_search.found[row].path);
    // With nothing checked the dialog stays open, so Enter cannot close it with an empty choice.
    if (chosen.empty()) return;
    m_chosen = std::move(chosen);
    m_choice = choice;
    // The paths and the choice are set before the close, so the caller reads them after DoModal
    // returns.
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
}
