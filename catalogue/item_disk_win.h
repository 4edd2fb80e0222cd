// The user's real files and the Windows shell, as the catalogue reaches them.
#pragma once

#include "catalogue/item_disk.h"

#include <string>

// One for the whole process: the guarded places are found once.
ItemDisk& SystemItemDisk();

// A canonical path as the wide "\\?\" path that no length limit applies to.
std::wstring WithoutLengthLimit(const std::string& canonical);
