// The paths one start of the program hands to the copy that is already open:
// UTF-16 names, each ending in a zero, and one more zero after the last, as a
// drop from Explorer carries them. The bytes come from another process and are
// checked before anything is read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The most a list may take: a Windows command line holds at most 32767 UTF-16
// units, so no list made from one is longer.
constexpr std::size_t kMaxNameListUnits = 32768;

// The list's units; an empty name would end it early, so callers give none.
std::u16string JoinNames(const std::vector<std::u16string>& names);
// False, with `names` empty, unless `bytes` is a whole list of at least one
// name: an even size of at most kMaxNameListUnits units, no empty name, the
// last unit the closing zero.
bool SplitNames(const void* bytes, std::size_t size, std::vector<std::u16string>& names);
