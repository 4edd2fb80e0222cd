/*
 * Implements the in-memory disk, registry and safety copy file for the catalogue's host tests.
 * Each operation standing for a real call first asks the one shared CallFate, which counts it and
 * may refuse it, and which refuses everything once a crash has struck. Helpers such as Create,
 * Hidden and ObjectOf skip the count. The disk keys objects by one upper-case name with aliases
 * rewritten, the registry stamps each change from a clock shared by all simulated registries, and
 * the copy file keeps flushed and unflushed bytes apart so a power cut can drop the latter.
 */
#include "simulated_platform.h"

#include "catalogue/path_identity.h"
#include "catalogue/stored_catalogue.h"
#include "catalogue/stored_values.h"

namespace {
// Only a to z change, so every other byte, UTF-8 included, keeps its case.
std::string AsciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Other names of one object: the name's start, and what it stands for.
const std::pair<std::string, std::string> kAliases[] = {
    {"X:\\", "C:\\"},
    {"C:\\LINK", "C:\\DATA\\B"},
};

// The object's one name.
std::string ObjectName(const std::string& path) {
    std::string name = AsciiUpper(path);
    // Aliases rewrite only a leading component, in table order: "x:\link\f" becomes "X:\LINK\F",
    // then "C:\LINK\F", then "C:\DATA\B\F". "C:\LINKS" is left alone, because the byte after
    // "C:\LINK" must be a backslash or the end.
    for (const auto& [alias, target] : kAliases)
        if (name.compare(0, alias.size(), alias) == 0 &&
            (name.size() == alias.size() || alias.back() == '\\' || name[alias.size()] == '\\'))
            name = target + name.substr(alias.size());
    return name;
}
} // namespace

void CallFate::Arm(Mode mode, int call) {
    m_mode = mode;
    m_at = call;
    m_calls = 0;
    m_dead = false;
}

// Once a crash has struck, every call is refused and no longer counted. Otherwise the call is
// counted and only the armed one is refused. With Arm(Fail, 3), call 3 fails and call 4 passes;
// with Arm(Crash, 3), calls 3, 4 and later fail and Calls() stays 3.
bool CallFate::Proceed() {
    if (m_dead) return false;
    ++m_calls;
    if (m_mode == Mode::Pass || m_calls != m_at) return true;
    m_dead = m_mode == Mode::Crash;
    return false;
}

std::string SimulatedDisk::ObjectOf(const std::string& path) { return ObjectName(path); }

void SimulatedDisk::Create(const std::string& path, bool folder, std::uint32_t bits) {
    const std::string object = ObjectName(path);
    m_objects[object] = (folder ? kAttributeFolder : 0x20) | bits;
    // The name as written is kept for listings, while the key is the alias-free object, so
    // creating a path through X: makes the C: object.
    m_names[object] = path.substr(path.find_last_of('\\') + 1);
}

void SimulatedDisk::RefuseListing(const std::string& path) { m_refused.insert(ObjectName(path)); }

bool SimulatedDisk::ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    // Recorded before the fate is asked, so refused listings still appear in Listed().
    m_listed.push_back(folder);
    if (!m_fate.Proceed()) return false;
    const std::string key = ObjectName(folder);
    const auto object = m_objects.find(key);
    const bool isFolder =
        IsRootPath(key) || (object != m_objects.end() && (object->second & kAttributeFolder));
    if (!Reachable(key) || !isFolder || m_refused.count(key)) return false;
    for (const auto& [name, attributes] : m_objects)
        if (ParentPath(name) == key) entries.push_back({m_names[name], attributes});
    for (const auto& [alias, target] : kAliases)
        if (!IsRootPath(alias) && ParentPath(alias) == key && m_objects.count(target))
            entries.push_back({alias.substr(alias.find_last_of('\\') + 1),
                               m_objects[target] | kAttributeReparsePoint});
    return true;
}

bool SimulatedDisk::Hidden(const std::string& path) const {
    const auto object = m_objects.find(ObjectName(path));
    return object != m_objects.end() && (object->second & kHiddenBits) != 0;
}

bool SimulatedDisk::Reachable(const std::string& key) const {
    return !m_unplugged || key.compare(0, 3, "R:\\") != 0;
}

bool SimulatedDisk::ReadAttributes(const std::string& path, std::uint32_t& attributes) {
    if (!m_fate.Proceed()) return false;
    const std::string key = ObjectName(path);
    const auto object = m_objects.find(key);
    if (!Reachable(key) || object == m_objects.end()) return false;
    attributes = object->second;
    return true;
}

bool SimulatedDisk::WriteAttributes(const std::string& path, std::uint32_t attributes) {
    if (!m_fate.Proceed()) return false;
    const std::string key = ObjectName(path);
    const auto object = m_objects.find(key);
    if (!Reachable(key) || object == m_objects.end()) return false;
    object->second = attributes;
    return true;
}

bool SimulatedDisk::ItemIsGone(const std::string& path) {
    if (!m_fate.Proceed()) return false;
    const std::string key = ObjectName(path);
    // A refused call or an unreachable drive counts as not gone, so an unplugged drive never reads
    // as deleted.
    return Reachable(key) && m_objects.count(key) == 0;
}

// Follows no alias, so X:\A and C:\A get different keys, though ResolvePath gives C:\A for both.
std::string SimulatedDisk::IdentityKey(const std::string& path) { return AsciiUpper(path); }

bool SimulatedDisk::ResolvePath(const std::string& path, std::string& resolved) {
    if (!m_fate.Proceed()) return false;
    const std::string object = ObjectName(path);
    if (!Reachable(object) || m_objects.count(object) == 0) return false;
    resolved = object;
    return true;
}

bool SimulatedDisk::IsGuarded(const std::string& key) {
    return IsGuardedPlace(key, {"C:\\USERS\\OWNER"}, {"C:\\WINDOWS"});
}

// Starts at 0 and only rises, so a store time of 0 means the store has not been written.
std::uint64_t SimulatedStore::s_clock = 0;

bool SimulatedStore::ReadAll(StoredRecords& records) {
    if (!m_fate.Proceed()) return false;
    records.Reserve(m_values.size());
    // std::map hands the names over in string order, VNS_10 before VNS_2, so ordering by number is
    // left to StoredRecords.
    for (const auto& [name, data] : m_values) records.Take(name, data);
    return true;
}

bool SimulatedStore::Set(const std::string& name, const std::string& data) {
    if (!m_fate.Proceed()) return false;
    m_values[name] = data;
    // The time moves even when the data is unchanged.
    Written();
    return true;
}

// Makes two calls per record, path then state, and stops at the first refusal with the earlier
// values kept. For records from 3, a refused third call leaves record 3 whole and record 4
// unwritten.
bool SimulatedStore::WriteRecords(int firstNumber, const std::vector<StoredRecordText>& records) {
    int number = firstNumber;
    for (const StoredRecordText& record : records) {
        if (!Set(PathValueName(number), record.scrambledPath) ||
            !Set(StateValueName(number), record.stateValue))
            return false;
        ++number;
    }
    return true;
}

bool SimulatedStore::WriteStates(const std::vector<std::pair<int, std::string>>& states) {
    for (const auto& [number, stateValue] : states)
        if (!Set(StateValueName(number), stateValue)) return false;
    return true;
}

bool SimulatedStore::DeleteValues(const std::vector<std::string>& names) {
    bool deleted = true;
    for (const std::string& name : names) {
        // Unlike the writes, this goes on past a refusal, each name costing one call; erasing a
        // name that is not there costs a call but leaves the time as it was.
        if (!m_fate.Proceed())
            deleted = false;
        else if (m_values.erase(name))
            Written();
    }
    return deleted;
}

bool SimulatedStore::ReadKeyTime(std::uint64_t& time) {
    if (!m_fate.Proceed()) return false;
    time = m_time;
    return true;
}

void SimulatedCopyFile::CutPower(std::size_t kept) {
    // substr clamps `kept`, so any value beyond the unflushed size keeps all of it.
    m_flushed += m_unflushed.substr(0, kept);
    m_unflushed.clear();
}

bool SimulatedCopyFile::Read(std::string& bytes) {
    bytes.clear();
    if (!m_fate.Proceed()) return false;
    // The process sees its own unflushed bytes; a refused read leaves `bytes` empty, since it was
    // cleared first.
    bytes = m_flushed + m_unflushed;
    return true;
}

bool SimulatedCopyFile::Append(const std::string& bytes) {
    if (!m_fate.Proceed()) return false;
    m_unflushed += bytes;
    return true;
}

bool SimulatedCopyFile::Flush() {
    if (!m_fate.Proceed()) return false;
    CutPower(m_unflushed.size());
    return true;
}

bool SimulatedCopyFile::Replace(const std::string& bytes) {
    if (!m_fate.Proceed()) return false;
    // Goes straight to the disk, and the unflushed appends are dropped.
    m_flushed = bytes;
    m_unflushed.clear();
    return true;
}
