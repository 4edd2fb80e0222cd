// What Find hidden items found: one row per item with a check box, every box
// checked at first, and the choice of what becomes of the checked items: added
// to the list (they stay hidden) or made visible without being listed.
#pragma once

#include "catalogue/hidden_item_finder.h"
#include "framework/list_view.h"
#include "framework/row_source.h"
#include "framework/white_dialog.h"

#include <string>
#include <vector>

class FoundItemsDialog : public WhiteDialog, private RowSource {
public:
    enum class Choice { Nothing, AddToList, MakeVisible };

    // `folder` is the folder searched; `search` outlives the dialog.
    FoundItemsDialog(HWND owner, const std::string& folder, const HiddenItemSearch& search);

    // Nothing after Cancel or a close.
    Choice GetChoice() const { return m_choice; }
    // The paths of the items checked when the choice was made, in the list's order.
    const std::vector<std::string>& Chosen() const { return m_chosen; }

protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    bool OnCommand(WORD code, WORD id, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    // Enter presses the default button, Add to the list.
    void OnOK() override;

private:
    const char* CellText(int row, int column) const override;
    void SetRowObserver(RowObserver*) override {}

    // Takes the checked items and closes; nothing while none is checked.
    void Choose(Choice choice);
    // The two choices are offered while an item is checked.
    void UpdateChoices();

    std::string m_folder;
    const HiddenItemSearch& m_search;
    ListView m_list;
    int m_checked = 0; // rows whose box is checked
    Choice m_choice = Choice::Nothing;
    std::vector<std::string> m_chosen;
};
