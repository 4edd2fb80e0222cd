/*
 * Checks which selection commands and which list-wide commands are offered and enabled, given the
 * selected row, the number of items and whether the selected item is shown.
 */
#include "catalogue/command_states.h"

#include <gtest/gtest.h>

namespace {
// One situation: the selected row, the item and row counts, whether the selected item is shown,
// and which of the four commands are expected.
struct SelectionCase {
    const char* situation;
    int row;
    int itemCount;
    bool selectedShown;
    int rowCount;
    bool show, hide, remove, backup;
};
} // namespace

TEST(SelectionStates, FollowTheSelectionAndTheRows) {
    // Show is offered only for a hidden selected item and Hide only for a shown one; Remove needs
    // a row inside the catalogue, so rows 3 and -2 of three items count as no selection; Backup
    // needs only items.
    const SelectionCase cases[] = {
        {"empty list", -1, 0, false, 0, false, false, false, false},
        {"items, none selected", -1, 3, false, 3, false, false, false, true},
        {"hidden item selected", 1, 3, false, 3, true, false, true, true},
        {"shown item selected", 2, 3, true, 3, false, true, true, true},
        {"row past the catalogue", 3, 3, true, 3, false, false, false, true},
        {"row below -1", -2, 3, false, 3, false, false, false, true},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.situation);
        SelectionCommandStates s = SelectionStates(c.row, c.itemCount, c.selectedShown, c.rowCount);
        EXPECT_EQ(s.offerShow, c.show);
        EXPECT_EQ(s.offerHide, c.hide);
        EXPECT_EQ(s.offerRemove, c.remove);
        EXPECT_EQ(s.offerBackup, c.backup);
        // Each enable value is the offer as 1 or 0.
        EXPECT_EQ(s.canShow, c.show ? 1 : 0);
        EXPECT_EQ(s.canHide, c.hide ? 1 : 0);
        EXPECT_EQ(s.canRemoveItem, c.remove ? 1 : 0);
        EXPECT_EQ(s.canBackup, c.backup ? 1 : 0);
    }
}

TEST(ListStates, EnableTheAllCommandsOnlyWithItems) {
    // A count of 0 or below disables every list-wide command and sets disableRemoveAndBackup.
    for (int count : {-1, 0}) {
        ListCommandStates s = ListStates(count);
        EXPECT_EQ(s.canHideAll + s.canShowAll + s.canRemoveAll, 0) << count;
        EXPECT_TRUE(s.disableRemoveAndBackup) << count;
    }
    ListCommandStates s = ListStates(1);
    EXPECT_EQ(s.canHideAll, 1);
    EXPECT_EQ(s.canShowAll, 1);
    EXPECT_EQ(s.canRemoveAll, 1);
    EXPECT_FALSE(s.disableRemoveAndBackup);
}
