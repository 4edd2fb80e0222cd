// One catalogued folder or file.
#pragma once

#include <string>

enum ItemType : int { ItemFolder = 0, ItemFile = 1 };
enum ItemState : int { ItemHidden = 0, ItemShown = 1 };

struct ItemRecord {
    std::string path; // canonical when full, at most 499 characters
    std::string date; // "day:month:year hour:minute", at most 99 characters
    int type = ItemFolder;
    int state = ItemHidden;
    // False for a stored path that is not a full path, or that names a place
    // that must stay visible: it is listed, but its state never reaches the disk.
    bool mayChangeDisk = true;
    // Its identity is final: the file system resolved its path in this run, or
    // it never changes the disk. Otherwise it is known by its spelling until it
    // is about to change (catalogue.h).
    bool resolved = false;
};

// The words the list shows: "File" exactly for type 1, "Show" exactly for state 1.
inline const char* TypeWord(int type) { return type == ItemFile ? "File" : "Folder"; }
inline const char* StateWord(int state) { return state == ItemShown ? "Show" : "Hide"; }
