// One catalogued folder or file.
#pragma once

enum ItemType : int { ItemFolder = 0, ItemFile = 1 };
enum ItemState : int { ItemHidden = 0, ItemShown = 1 };

struct ItemRecord {
    char path[500] = {}; // at most 499 characters, ANSI
    char date[100] = {}; // "%d:%d:%d %d:%d": day, month, year, hour, minute
    int type = ItemFolder;
    int state = ItemHidden;
};
