#include "catalogue/path_identity.h"

#include <string_view>

namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Length of the root at the start of `path` (separators already backslashes):
// "X:\" or "\\server\share"; 0 when the path has none.
std::string::size_type RootLength(const std::string& path) {
    if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\') return 3;
    if (path.compare(0, 2, "\\\\") != 0) return 0;
    const std::string::size_type serverEnd = path.find('\\', 2);
    if (serverEnd == std::string::npos || serverEnd == 2) return 0;
    const std::string server = path.substr(2, serverEnd - 2);
    if (server == "." || server == "?") return 0;
    std::string::size_type shareEnd = path.find('\\', serverEnd + 1);
    if (shareEnd == std::string::npos) shareEnd = path.size();
    if (shareEnd == serverEnd + 1) return 0;
    return shareEnd;
}

// Drops "\\?\" and "\\.\" from a drive or UNC path; "\\?\UNC\s\x" is "\\s\x".
std::string WithoutLocalPrefix(const std::string& path) {
    if (path.size() < 4 || path.compare(0, 2, "\\\\") != 0 || (path[2] != '?' && path[2] != '.') ||
        path[3] != '\\')
        return path;
    const std::string rest = path.substr(4);
    if (rest.size() >= 4 && (rest.compare(0, 4, "UNC\\") == 0 || rest.compare(0, 4, "unc\\") == 0))
        return "\\\\" + rest.substr(4);
    if (rest.size() >= 2 && IsLetter(rest[0]) && rest[1] == ':') return rest;
    return path; // another device: no root, so refused below
}

// True when `path` already is in canonical form, checked without copying: most
// paths are, as the program only ever stores canonical ones.
bool AlreadyCanonical(const std::string& path, std::string::size_type rootLength) {
    if (path[1] == ':' && (path[0] < 'A' || path[0] > 'Z')) return false;
    if (path.size() == rootLength) return true;
    std::string::size_type start = rootLength;
    if (path[rootLength - 1] != '\\') ++start; // a share's root ends before its separator
    while (true) {
        std::string::size_type end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end == start) return false; // an empty segment or a trailing separator
        const char last = path[end - 1];
        if (last == '.' || last == ' ') return false; // also "." and ".."
        if (end == path.size()) return true;
        start = end + 1;
    }
}

// The name `path[start, end)` is a device's: its part before the first dot, less
// trailing blanks, is one of Windows' reserved names. Compared in place, as every
// stored path passes here at each start.
bool IsDeviceName(const std::string& path, std::string::size_type start,
                  std::string::size_type end) {
    std::string::size_type baseEnd = start;
    while (baseEnd < end && path[baseEnd] != '.') ++baseEnd;
    while (baseEnd > start && path[baseEnd - 1] == ' ') --baseEnd;
    const std::string::size_type length = baseEnd - start;
    if (length != 3 && length != 4) return false;
    char upper[3];
    for (int i = 0; i < 3; ++i) upper[i] = static_cast<char>(path[start + i] & ~0x20);
    const std::string_view base(upper, 3);
    if (length == 3) return base == "CON" || base == "PRN" || base == "AUX" || base == "NUL";
    const char digit = path[start + 3];
    return (base == "COM" || base == "LPT") && digit >= '1' && digit <= '9';
}

// NamesAddressableAsGiven over a path whose separators are backslashes and whose
// names start at `start`.
bool NamesAddressableFrom(const std::string& path, std::string::size_type start) {
    while (start < path.size()) {
        std::string::size_type end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view name(path.data() + start, end - start);
        start = end + 1;
        if (name.empty() || name == "." || name == "..") continue;
        if (name.back() == '.' || name.back() == ' ' || name.find(':') != std::string_view::npos ||
            IsDeviceName(path, end - name.size(), end))
            return false;
    }
    return true;
}

void TrimDotsAndBlanks(std::string& segment) {
    while (!segment.empty() && (segment.back() == '.' || segment.back() == ' ')) segment.pop_back();
}
} // namespace

bool CanonicalPath(const std::string& path, std::string& canonical) {
    if (path.find('\0') != std::string::npos) return false;
    if (path.find('/') == std::string::npos && path.compare(0, 3, "\\\\?") != 0 &&
        path.compare(0, 3, "\\\\.") != 0) {
        const std::string::size_type rootLength = RootLength(path);
        if (rootLength > 0 && AlreadyCanonical(path, rootLength)) {
            canonical = path;
            return true;
        }
    }
    std::string slashed = path;
    for (char& c : slashed)
        if (IsSeparator(c)) c = '\\';
    const std::string full = WithoutLocalPrefix(slashed);
    const std::string::size_type rootLength = RootLength(full);
    if (rootLength == 0) return false;

    std::string root = full.substr(0, rootLength);
    if (root[1] == ':') root[0] = static_cast<char>(root[0] & ~0x20); // upper-case drive letter
    std::vector<std::string> segments;
    std::string::size_type start = rootLength;
    while (start < full.size()) {
        std::string::size_type end = full.find('\\', start);
        if (end == std::string::npos) end = full.size();
        std::string segment = full.substr(start, end - start);
        start = end + 1;
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
            continue;
        }
        TrimDotsAndBlanks(segment);
        if (!segment.empty()) segments.push_back(segment);
    }
    std::string result = root;
    for (const std::string& segment : segments) {
        if (result.back() != '\\') result += '\\';
        result += segment;
    }
    canonical = result;
    return true;
}

bool NamesAddressableAsGiven(const std::string& path) {
    // Stored paths are canonical: checked without a copy.
    if (path.find('/') == std::string::npos && path.compare(0, 3, "\\\\?") != 0 &&
        path.compare(0, 3, "\\\\.") != 0)
        return NamesAddressableFrom(path, RootLength(path));
    std::string slashed = path;
    for (char& c : slashed)
        if (IsSeparator(c)) c = '\\';
    const std::string full = WithoutLocalPrefix(slashed);
    return NamesAddressableFrom(full, RootLength(full));
}

bool IsRootPath(const std::string& canonical) { return RootLength(canonical) == canonical.size(); }

std::string ParentPath(const std::string& canonical) {
    if (IsRootPath(canonical)) return "";
    const std::string::size_type last = canonical.find_last_of('\\');
    if (last == std::string::npos) return "";
    // "C:\x" has the drive root "C:\" as its parent; keep its backslash.
    const std::string parent = canonical.substr(0, last);
    return parent.size() == 2 && parent[1] == ':' ? parent + "\\" : parent;
}

bool IsGuardedPlace(const std::string& key, const std::vector<std::string>& guarded,
                    const std::vector<std::string>& enclosing) {
    if (IsRootPath(key)) return true;
    const auto within = [](const std::string& inner, const std::string& outer) {
        return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
               (inner[outer.size()] == '\\' || outer.back() == '\\');
    };
    for (const std::string& place : guarded)
        if (place == key || within(place, key)) return true;
    for (const std::string& place : enclosing)
        if (place == key || within(key, place)) return true;
    return false;
}
