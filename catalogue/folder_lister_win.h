// The user's real folders, as the search for hidden items reads them.
#pragma once

#include "catalogue/folder_lister.h"

// One for the whole process; it keeps no state.
FolderLister& SystemFolderLister();
