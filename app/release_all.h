// The uninstaller's switch (/uninstall): behind the usual password gate, every
// listed item is made visible and leaves the catalogue, so that removing the
// program leaves nothing hidden that no list remembers. Once every item is
// visible and the catalogue empty, the password values and the program's key go
// too, so that a new installation starts as a first start.
#pragma once

#include "catalogue/catalogue_store.h"

// The process's exit code, which the uninstaller reads.
enum class ReleaseOutcome {
    AllVisible = 0,      // every item is visible and the catalogue is empty
    Stopped = 1,         // the gate was not passed or the work was cancelled
    SomeStillHidden = 2, // some items could not be shown; they stay listed
};

ReleaseOutcome ReleaseAllItems(CatalogueStore& store);
