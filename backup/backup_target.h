// Where a backup goes: the chosen path, with ".vnbk" added unless it already
// ends so (in any letter case).
#pragma once

#include <string>

std::string BackupTargetPath(const std::string& chosenPath);
