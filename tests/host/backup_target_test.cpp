/*
 * Checks how a chosen save path gets the .vnbk suffix, and the dated name offered for a new
 * backup.
 */
#include "backup/backup_target.h"

#include <gtest/gtest.h>

TEST(BackupTargetPath, AddsTheSuffixUnlessItIsThereInAnyCase) {
    // The suffix is matched in any case and only at the very end; ".vnb", ".vnbk.txt" and a bare
    // "vnbk" without a dot still get it added.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Save\\items", "C:\\Save\\items.vnbk"},
        {"C:\\Save\\items.vnbk", "C:\\Save\\items.vnbk"},
        {"C:\\Save\\items.VNBK", "C:\\Save\\items.VNBK"},
        {"C:\\Save\\items.VnBk", "C:\\Save\\items.VnBk"},
        {"C:\\Save\\items.vnb", "C:\\Save\\items.vnb.vnbk"},
        {"C:\\Save\\old.vnbk.txt", "C:\\Save\\old.vnbk.txt.vnbk"},
        {"vnbk", "vnbk.vnbk"},
        {"\xc4.vnbk", "\xc4.vnbk"},
    };
    for (const auto& [chosen, target] : cases)
        EXPECT_EQ(BackupTargetPath(chosen), target) << chosen;
}

TEST(SuggestedBackupName, NamesTheDayWithPaddedNumbers) {
    EXPECT_EQ(SuggestedBackupName(2026, 12, 13), "VARN Folder Dizud 2026-12-13.vnbk");
    EXPECT_EQ(SuggestedBackupName(2027, 1, 5), "VARN Folder Dizud 2027-01-05.vnbk");
    // The suggested name already ends in the suffix, so BackupTargetPath leaves it unchanged.
    EXPECT_EQ(BackupTargetPath(SuggestedBackupName(2027, 1, 5)), SuggestedBackupName(2027, 1, 5));
}
