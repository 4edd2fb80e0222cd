// A disk, a registry and a safety copy file in memory for the catalogue, with one
// counter of the calls that reach any of them: a chosen call can be made to fail, or to stop the
// process
// ("crash") so that nothing after it reaches the disk or the store. What they
// hold when the catalogue is dropped is what a kill at that call would leave.
//
// The disk knows drive C:, a drive X: that is another letter for C:, a link
// C:\LINK to C:\DATA\B and a drive R: that can be unplugged. Paths compare without
// regard to ASCII case; only resolving a path follows the aliases. C:\WINDOWS with
// everything in it and C:\USERS\OWNER must stay visible. Its folders list what
// was created in them, by the names as created, and the link as a reparse point.
#pragma once

#include "catalogue/catalogue_store.h"
#include "catalogue/folder_lister.h"
#include "catalogue/item_disk.h"
#include "catalogue/safeguarded_store.h"
#include "catalogue/safety_copy_file.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CallFate {
public:
    enum class Mode { Pass, Fail, Crash };
    // From now on, call `call` (1 for the next one) fails or crashes.
    void Arm(Mode mode, int call);
    void Disarm() { Arm(Mode::Pass, 0); }
    // Whether the call about to be made takes effect.
    bool Proceed();
    // The calls made since the last Arm.
    int Calls() const { return m_calls; }
    // The chosen call was reached.
    bool Struck() const { return m_mode != Mode::Pass && m_calls >= m_at; }

private:
    Mode m_mode = Mode::Pass;
    int m_at = 0;
    int m_calls = 0;
    bool m_dead = false;
};

class SimulatedDisk : public ItemDisk, public FolderLister {
public:
    explicit SimulatedDisk(CallFate& fate) : m_fate(fate) {}
    SimulatedDisk(CallFate& fate, const SimulatedDisk& other)
        : m_fate(fate), m_objects(other.m_objects), m_names(other.m_names),
          m_refused(other.m_refused), m_unplugged(other.m_unplugged) {}

    // Creates a folder or file with the attribute bits `bits` besides its kind
    // (none: visible); its parents are taken to exist.
    void Create(const std::string& path, bool folder, std::uint32_t bits = 0);
    // The folder at `path` cannot be listed from now on.
    void RefuseListing(const std::string& path);
    void Unplug() { m_unplugged = true; }
    // The attribute words by object: the object's one name, upper-case.
    const std::map<std::string, std::uint32_t>& Objects() const { return m_objects; }
    // The one name of the object `path` reaches, asked of no call.
    static std::string ObjectOf(const std::string& path);
    bool Hidden(const std::string& path) const;

    bool ReadAttributes(const std::string& path, std::uint32_t& attributes) override;
    bool WriteAttributes(const std::string& path, std::uint32_t attributes) override;
    bool ItemIsGone(const std::string& path) override;
    std::string IdentityKey(const std::string& path) override;
    bool ResolvePath(const std::string& path, std::string& resolved) override;
    bool IsGuarded(const std::string& key) override;
    void NotifyItemHidden(const std::string&) override {}
    void NotifyItemShown(const std::string&, bool) override {}
    void NotifyFolderChanged(const std::string&) override {}
    LocalTime Now() override { return {13, 12, 2026, 9, 30}; }

    // A listing is one call; a root lists without being created.
    bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) override;
    // The folders listed, in the order asked.
    const std::vector<std::string>& Listed() const { return m_listed; }

private:
    bool Reachable(const std::string& key) const;

    CallFate& m_fate;
    std::map<std::string, std::uint32_t> m_objects;
    std::map<std::string, std::string> m_names; // by object: its name as created
    std::set<std::string> m_refused;            // objects that cannot be listed
    std::vector<std::string> m_listed;
    bool m_unplugged = false;
};

// Registry values by name and the key's last-write time; each value written or
// deleted is one call, and so is reading the time. Every value written or
// deleted sets the time to now, whoever writes it; the clock, one for every
// simulated registry, only moves on, as a real one does after a power cut has
// put an older registry back.
class SimulatedStore : public CatalogueStore {
public:
    explicit SimulatedStore(CallFate& fate) : m_fate(fate) {}
    SimulatedStore(CallFate& fate, const SimulatedStore& other)
        : m_fate(fate), m_values(other.m_values), m_time(other.m_time) {}

    const std::map<std::string, std::string>& Values() const { return m_values; }
    // The values to change as another program would: the time moves on.
    std::map<std::string, std::string>& EditValues() {
        Written();
        return m_values;
    }
    // The values and time that `other` holds, as a registry file written then
    // and read back after a power cut.
    void RevertTo(const SimulatedStore& other) {
        m_values = other.m_values;
        m_time = other.m_time;
    }

    bool ReadAll(StoredRecords& records) override;
    bool WriteRecords(int firstNumber, const std::vector<StoredRecordText>& records) override;
    bool WriteStates(const std::vector<std::pair<int, std::string>>& states) override;
    bool DeleteValues(const std::vector<std::string>& names) override;
    bool ReadKeyTime(std::uint64_t& time) override;

private:
    bool Set(const std::string& name, const std::string& data);
    void Written() { m_time = ++s_clock; }

    static std::uint64_t s_clock;
    CallFate& m_fate;
    std::map<std::string, std::string> m_values;
    std::uint64_t m_time = 0;
};

// A file whose appended bytes are lost to a power cut until flushed; each read,
// append, flush and replace is one call.
class SimulatedCopyFile : public SafetyCopyFile {
public:
    explicit SimulatedCopyFile(CallFate& fate) : m_fate(fate) {}
    SimulatedCopyFile(CallFate& fate, const SimulatedCopyFile& other)
        : m_fate(fate), m_flushed(other.m_flushed), m_unflushed(other.m_unflushed) {}

    // The power goes: of the bytes not flushed, the first `kept` reach the disk.
    void CutPower(std::size_t kept);
    // The bytes on the disk.
    std::string& Flushed() { return m_flushed; }
    std::size_t Unflushed() const { return m_unflushed.size(); }

    bool Read(std::string& bytes) override;
    bool Append(const std::string& bytes) override;
    bool Flush() override;
    bool Replace(const std::string& bytes) override;

private:
    CallFate& m_fate;
    std::string m_flushed;
    std::string m_unflushed;
};

// A disk, a registry and a copy, the program's store over them, and the one
// counter of their calls. A copy holds what the original holds, counted anew.
struct SimulatedWorld {
    CallFate fate;
    SimulatedDisk disk{fate};
    SimulatedStore registry{fate};
    SimulatedCopyFile copy{fate};
    SafeguardedStore store{registry, copy};

    SimulatedWorld() = default;
    SimulatedWorld(const SimulatedWorld& other)
        : disk(fate, other.disk), registry(fate, other.registry), copy(fate, other.copy) {}
};
