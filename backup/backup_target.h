// Where a backup goes: the chosen path, with ".vnbk" added unless it already
// ends so (in any letter case).
#pragma once

#include <string>

std::string BackupTargetPath(const std::string& chosenPath);

// The name the save dialog suggests: the program's name and the day, as
// "VARN Folder Dizud 2026-12-13.vnbk", so that backups sort by their day.
std::string SuggestedBackupName(int year, int month, int day);
