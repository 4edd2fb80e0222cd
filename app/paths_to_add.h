// Paths that arrive from outside the program to be added: dropped on the window,
// given to the /add switch, or handed over from another start of the program.
#pragma once

#include <string>
#include <vector>

struct PathsToAdd {
    std::vector<std::string> paths; // in the process code page, in the order given
    std::string unusable;           // the first name the code page cannot carry, shown only

    // `later` comes after these paths; the first unusable name stays the one told.
    void Append(const PathsToAdd& later);
    bool Empty() const { return paths.empty() && unusable.empty(); }
};

// How adding such paths ended; the /add switch's exit code.
enum class AddOutcome {
    Added = 0,        // every path is listed now, or went to the program already open
    Stopped = 1,      // nothing was added: the gate was not passed, or Cancel
    SomeNotAdded = 2, // some paths could not be added; the window said which
    NoPath = 3,       // the switch came without a path
};

// Each UTF-16 name in the process code page; a name that cannot be carried
// exactly is left out, as it would name another item.
PathsToAdd PathsFromNames(const std::vector<std::wstring>& names);
