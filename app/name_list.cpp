/*
 * Packs UTF-16 names into one buffer, each ending in a null and the list closed by one more null,
 * and unpacks such a buffer, refusing any that does not keep that shape.
 */
#include "app/name_list.h"

#include <cstring>

std::u16string JoinNames(const std::vector<std::u16string>& names) {
    std::u16string units;
    for (const std::u16string& name : names) {
        units += name;
        units += u'\0';
    }
    // One name "a" gives "a", null, null: three units, the least SplitNames accepts.
    units += u'\0';
    return units;
}

bool SplitNames(const void* bytes, std::size_t size, std::vector<std::u16string>& names) {
    names.clear();
    const std::size_t count = size / sizeof(char16_t);
    // Three units is the shortest list: one unit of name plus two nulls.
    if (!bytes || size % sizeof(char16_t) != 0 || count < 3 || count > kMaxNameListUnits)
        return false;
    std::u16string units(count, u'\0');
    std::memcpy(&units[0], bytes, size); // the sender's alignment is not ours to trust
    // The last two units must both be null, which also ends the final name.
    if (units[count - 1] != u'\0' || units[count - 2] != u'\0') return false;
    std::size_t start = 0;
    while (start < count - 1) {
        const std::size_t end = units.find(u'\0', start);
        // An empty name would read as the list's end, so it is refused and no partial list is
        // returned.
        if (end == start) {
            names.clear(); // an empty name before the end
            return false;
        }
        names.push_back(units.substr(start, end - start));
        start = end + 1;
    }
    return true;
}
