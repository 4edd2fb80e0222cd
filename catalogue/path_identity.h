// The one spelling of an item's path. Every path that enters the catalogue (added,
// restored or loaded) goes through CanonicalPath, so that one item is one record
// however it was typed; identity keys then compare canonical paths without regard
// to case, as the file system does.
#pragma once

#include <string>
#include <vector>

// The canonical form of a full path: "X:\..." with an upper-case drive letter, or
// "\\server\share\..."; a "\\?\" or "\\.\" prefix dropped; backslashes only; no
// empty, "." or ".." segments; no segment ending in a dot or a blank; no trailing
// separator except the one of a drive root ("C:\"). False, with `canonical`
// untouched, for anything else: a relative or drive-relative path ("foo", "\x",
// "Z:", "Z:foo"), a device path, a server without a share, a NUL byte inside.
bool CanonicalPath(const std::string& path, std::string& canonical);

// False when a name in `path` is one the file system would not reach as written:
// one ending in a dot or a blank (Windows trims it and reaches a neighbour), a
// device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an
// extension) or an alternate stream ("name:stream"). The root, "." and ".."
// are not names.
bool NamesAddressableAsGiven(const std::string& path);

// True for a drive root ("C:\") or a share root ("\\server\share"): canonical input.
bool IsRootPath(const std::string& canonical);

// True when the item `key` must never be hidden: a root, one of the `guarded`
// keys, a folder that holds one of them, or anything inside one of `enclosing`.
// Every argument is an identity key of a canonical path.
bool IsGuardedPlace(const std::string& key, const std::vector<std::string>& guarded,
                    const std::vector<std::string>& enclosing);

// The folder that holds a canonical path, or "" for a root.
std::string ParentPath(const std::string& canonical);
