// The user's real files and the Windows shell, as the catalogue reaches them.
#pragma once

#include "catalogue/item_disk.h"

// One for the whole process: the guarded places are found once.
ItemDisk& SystemItemDisk();
