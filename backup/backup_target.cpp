/*
 * Builds the names a backup is saved under: the chosen path with the suffix added unless it is
 * already there, and a dated default name.
 */
#include "backup/backup_target.h"

#include <cctype>
#include <cstdio>

std::string BackupTargetPath(const std::string& chosenPath) {
    static const std::string kSuffix = ".vnbk";
    if (chosenPath.size() >= kSuffix.size()) {
        bool hasSuffix = true;
        for (std::string::size_type i = 0; i < kSuffix.size(); ++i) {
            auto c = static_cast<unsigned char>(chosenPath[chosenPath.size() - kSuffix.size() + i]);
            // Each character of the path's tail is lowercased before it is compared, so "x.VNBK"
            // is kept as it is, while "x.vnb" becomes "x.vnb.vnbk".
            hasSuffix = hasSuffix && std::tolower(c) == kSuffix[i];
        }
        if (hasSuffix) return chosenPath;
    }
    return chosenPath + kSuffix;
}

std::string SuggestedBackupName(int year, int month, int day) {
    char name[64];
    std::snprintf(name, sizeof(name), "VARN Folder Dizud %04d-%02d-%02d.vnbk", year, month, day);
    return name;
}
