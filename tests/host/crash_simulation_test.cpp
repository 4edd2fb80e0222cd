// Every operation of the catalogue, stopped ("killed") at each of its calls to the
// disk, the registry and the safety copy in turn, and failed at each in turn:
// after each, what the registry kept and what the copy holds on disk must each
// list every item hidden on disk, and the next start, also after the registry was
// wiped or the power cut, must list each item once and leave the places Windows
// needs visible.
#include "simulated_platform.h"

#include "catalogue/catalogue.h"
#include "catalogue/path_scramble.h"
#include "catalogue/safeguarded_store.h"
#include "catalogue/safety_copy_codec.h"
#include "catalogue/stored_catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>

namespace {
using World = SimulatedWorld;

constexpr const char* kDate = "1:12:2026 8:0";

// Six items listed, in rows: C:\DATA\A, C:\LINK (the folder C:\DATA\B), F.TXT and
// R:\AWAY hidden, C and D shown; R: is unplugged, E and G are not listed.
World ListedWorld() {
    World world;
    for (const char* folder :
         {"C:\\data\\a", "C:\\data\\b", "C:\\data\\c", "C:\\data\\d", "C:\\data\\e", "C:\\data\\g",
          "R:\\away", "C:\\windows\\system32", "C:\\users\\owner"})
        world.disk.Create(folder, true);
    world.disk.Create("C:\\data\\f.txt", false);
    Catalogue catalogue(world.store, world.disk);
    const std::pair<const char*, int> items[] = {
        {"C:\\data\\a", ItemFolder}, {"C:\\link", ItemFolder},    {"C:\\data\\f.txt", ItemFile},
        {"R:\\away", ItemFolder},    {"C:\\data\\c", ItemFolder}, {"X:\\data\\d", ItemFolder}};
    for (const auto& [path, type] : items)
        EXPECT_EQ(catalogue.AddItem(path, type), Catalogue::AddResult::Added) << path;
    EXPECT_EQ(catalogue.ShowItem(4), Catalogue::ChangeResult::Changed);
    EXPECT_EQ(catalogue.ShowItem(5), Catalogue::ChangeResult::Changed);
    world.disk.Unplug();
    return world;
}

// The listed world stored as an older or foreign writer may leave it: a gap in
// the numbers, a second record of C:\DATA\A under another drive letter, a record
// without its state value and a stray value.
World UntidyWorld() {
    World world = ListedWorld();
    auto& values = world.registry.EditValues();
    values["VNS_9"] = values["VNS_2"];
    values["VNT_9"] = values["VNT_2"];
    values.erase("VNS_2");
    values.erase("VNT_2");
    std::string alias = "X:\\data\\a";
    ScramblePath(alias);
    values["VNS_3"].swap(values["VNS_5"]); // D listed before R:\AWAY
    values["VNS_7"] = alias;
    values["VNT_7"] = std::string("0,1,") + kDate;
    values.erase("VNT_3");
    values["VNSx"] = "stray";
    return world;
}

// Items changed behind the program's back: A shown, C hidden; and records an
// older version stored under aliases, first seen unresolved: X:\WINDOWS as hidden
// (a guarded place) and X:\DATA\B, the linked folder again, as shown.
World ChangedOnDiskWorld() {
    World world = ListedWorld();
    auto& values = world.registry.EditValues();
    std::string guardedAlias = "X:\\windows", linkedAlias = "X:\\data\\b";
    ScramblePath(guardedAlias);
    ScramblePath(linkedAlias);
    values["VNS_6"] = guardedAlias;
    values["VNT_6"] = std::string("0,0,") + kDate;
    values["VNS_7"] = linkedAlias;
    values["VNT_7"] = std::string("0,1,") + kDate;
    std::uint32_t attributes = 0;
    world.disk.ReadAttributes("C:\\data\\a", attributes);
    world.disk.WriteAttributes("C:\\data\\a", attributes & ~kHiddenBits);
    world.disk.ReadAttributes("C:\\data\\c", attributes);
    world.disk.WriteAttributes("C:\\data\\c", attributes | kHiddenBits);
    return world;
}

BackupEntry Entry(const char* path, int state, int type = ItemFolder) {
    return {path, kDate, type, state};
}

struct Operation {
    const char* name;
    World (*before)();
    // Loads the catalogue first, uncounted, unless the load is the operation.
    bool loadFirst;
    std::function<void(Catalogue&)> run;
};

const Operation kOperations[] = {
    {"add", ListedWorld, true, [](Catalogue& c) { c.AddItem("C:\\data\\e", ItemFolder); }},
    {"drop", ListedWorld, true,
     [](Catalogue& c) {
         c.AddItems({"C:\\data\\e", "x:\\DATA\\e", "C:\\data\\b", "X:\\windows\\system32",
                     "X:\\users\\owner", "C:\\data\\missing", "R:\\elsewhere", "C:\\data\\g"});
     }},
    {"restore", ListedWorld, true,
     [](Catalogue& c) {
         c.MergeItems({Entry("C:\\data\\e", ItemHidden), Entry("X:\\data\\a", ItemShown),
                       Entry("C:\\data\\g", ItemShown), Entry("C:\\link\\..\\b", ItemShown),
                       Entry("X:\\windows", ItemHidden), Entry("R:\\away", ItemShown),
                       Entry("C:\\data\\gone", ItemHidden), Entry("relative", ItemHidden),
                       Entry("X:\\DATA\\E", ItemShown)});
     }},
    {"hide one", ListedWorld, true, [](Catalogue& c) { c.HideItem(4); }},
    {"show one", ListedWorld, true, [](Catalogue& c) { c.ShowItem(1); }},
    {"hide all", ListedWorld, true, [](Catalogue& c) { c.HideAll(); }},
    {"show all", ListedWorld, true, [](Catalogue& c) { c.ShowAll(); }},
    {"remove one", ListedWorld, true, [](Catalogue& c) { c.RemoveItem(1); }},
    {"remove all", ListedWorld, true, [](Catalogue& c) { c.RemoveAll(); }},
    {"load that rewrites", UntidyWorld, false, [](Catalogue& c) { c.LoadCatalogue(); }},
    {"start-up apply", ChangedOnDiskWorld, true, [](Catalogue& c) { c.ApplyStates(); }},
};

std::set<std::string> KeysOf(StoredRecords& stored) {
    std::set<std::string> keys;
    for (const auto& record : stored.Finish()) keys.insert(SimulatedDisk::ObjectOf(record->path));
    return keys;
}

std::set<std::string> StoredKeys(World& world) {
    StoredRecords stored;
    world.registry.ReadAll(stored);
    return KeysOf(stored);
}

// What a copy of `bytes` brings back.
std::set<std::string> CopiedKeys(const std::string& bytes) {
    StoredRecords stored;
    for (auto& [name, data] : ReplayCopy(bytes).values) stored.Take(name, data);
    return KeysOf(stored);
}

void ExpectHiddenItemsIn(World& world, const std::set<std::string>& keys, const std::string& when) {
    for (const auto& [object, attributes] : world.disk.Objects()) {
        if (attributes & kHiddenBits) {
            EXPECT_TRUE(keys.count(object)) << when << ": " << object << " hidden, not listed";
        }
    }
}

// The objects the rows name; with `once`, each must be named by one row only.
std::set<std::string> RowKeys(const Catalogue& catalogue, bool once, const std::string& when) {
    std::set<std::string> keys;
    for (int row = 0; row < catalogue.ItemCount(); ++row) {
        const std::string& path = catalogue.RecordAt(row)->path;
        EXPECT_TRUE(keys.insert(SimulatedDisk::ObjectOf(path)).second || !once)
            << when << ": " << path << " listed twice";
    }
    return keys;
}

// What a kill leaves (the system writes what the process appended), what a
// registry cleaner leaves, and what a power cut leaves: of the copy only what was
// flushed, with half of the rest torn off, and the registry lost, or as it was
// last written to disk before the operation (with its last-write time).
const std::pair<const char*, void (*)(World&, const World&)> kAftermaths[] = {
    {"", [](World& world, const World&) { world.copy.CutPower(world.copy.Unflushed()); }},
    {", registry wiped",
     [](World& world, const World&) {
         world.copy.CutPower(world.copy.Unflushed());
         world.registry.EditValues().clear();
     }},
    {", power cut",
     [](World& world, const World&) {
         world.registry.EditValues().clear();
         world.copy.CutPower(world.copy.Unflushed() / 2);
     }},
    {", power cut, registry as before",
     [](World& world, const World& before) {
         world.registry.RevertTo(before.registry);
         world.copy.CutPower(world.copy.Unflushed() / 2);
     }},
};

// The rows as loaded: path, type, state, date.
std::vector<std::string> LoadedRows(World& world) {
    Catalogue catalogue(world.store, world.disk);
    catalogue.LoadCatalogue();
    std::vector<std::string> rows;
    for (int row = 0; row < catalogue.ItemCount(); ++row)
        rows.push_back(std::string(catalogue.CellText(row, 0)) + "|" + catalogue.CellText(row, 1) +
                       "|" + catalogue.CellText(row, 2) + "|" + catalogue.CellText(row, 3));
    return rows;
}

void ExpectGuardedVisible(World& world, const std::string& when) {
    for (const auto& [object, attributes] : world.disk.Objects()) {
        if (world.disk.IsGuarded(object)) {
            EXPECT_EQ(attributes & kHiddenBits, 0u) << when << ": " << object << " hidden";
        }
    }
}

// What the registry kept and what the copy holds on disk each list every hidden
// item. After each aftermath the next start lists them and leaves the guarded
// places visible, and it loads the rows that enumerating the registry gives (its
// items and those the copy brings back), whether it read the copy instead or not:
// none lost, none made up. Its first change (hide all) resolves every record:
// each item is then listed once and stored so in both, and the guarded places,
// under whatever name they were stored, stay visible.
void ExpectPromise(World& world, const World& before, const std::string& when) {
    world.fate.Disarm();
    ExpectHiddenItemsIn(world, StoredKeys(world), when + ", as stored");
    ExpectHiddenItemsIn(world, CopiedKeys(world.copy.Flushed()), when + ", in the flushed copy");
    for (const auto& [aftermath, strike] : kAftermaths) {
        World after(world);
        strike(after, before);
        const std::string then = when + aftermath;
        World enumerated(after);
        enumerated.registry.EditValues(); // its time no longer the copy's
        World loaded(after);
        EXPECT_EQ(LoadedRows(loaded), LoadedRows(enumerated)) << then << ": the next start's rows";
        Catalogue next(after.store, after.disk);
        next.LoadCatalogue();
        next.ApplyStates();
        ExpectHiddenItemsIn(after, RowKeys(next, false, then), then + ", at the next start");
        ExpectGuardedVisible(after, then + ", at the next start");
        next.HideAll();
        const std::set<std::string> listed = RowKeys(next, true, then + ", at the next hide all");
        ExpectHiddenItemsIn(after, listed, then + ", at the next hide all");
        EXPECT_EQ(StoredKeys(after), listed) << then << ": the next hide all stores each item once";
        EXPECT_EQ(CopiedKeys(after.copy.Flushed()), listed)
            << then << ": the next hide all copies each item once";
        ExpectGuardedVisible(after, then + ", at the next hide all");
    }
}

// Runs `operation` in a fresh copy of its world with call `call` failing or
// crashing; false when the operation ended before reaching it.
bool RunStruck(const Operation& operation, const World& before, CallFate::Mode mode, int call) {
    World world(before);
    Catalogue catalogue(world.store, world.disk);
    if (operation.loadFirst) catalogue.LoadCatalogue();
    world.fate.Arm(mode, call);
    operation.run(catalogue);
    if (!world.fate.Struck()) return false;
    const std::string when =
        std::string(operation.name) +
        (mode == CallFate::Mode::Crash ? ", killed at call " : ", failed call ") +
        std::to_string(call);
    if (mode == CallFate::Mode::Fail) {
        // The failure was told; the catalogue goes on, and its next change
        // brings the store back into step. A catalogue whose store could not be
        // read lists nothing and changes nothing.
        world.fate.Disarm();
        if (operation.loadFirst)
            ExpectHiddenItemsIn(world, RowKeys(catalogue, false, when), when + ", in the rows");
        catalogue.HideAll();
        ExpectHiddenItemsIn(world, StoredKeys(world), when + ", then hide all");
    }
    ExpectPromise(world, before, when);
    return true;
}
} // namespace

TEST(CrashSimulation, EveryOperationKeepsThePromiseAtEveryCall) {
    for (const Operation& operation : kOperations) {
        const World before = operation.before();
        World untouched(before);
        ExpectPromise(untouched, before, std::string(operation.name) + ", before");
        int calls = 0;
        for (CallFate::Mode mode : {CallFate::Mode::Crash, CallFate::Mode::Fail}) {
            int call = 1;
            while (RunStruck(operation, before, mode, call) && !HasFailure()) ++call;
            calls = call - 1;
        }
        EXPECT_GT(calls, 0) << operation.name << " reached neither disk nor store";
        std::printf("%-20s %3d calls, each killed and each failed\n", operation.name, calls);
        if (HasFailure()) return; // the first broken point says enough
    }
}

namespace {
class StopAfter : public Progress {
public:
    explicit StopAfter(int items) : m_items(items) {}
    bool Step(int done, int) override { return done < m_items; }

private:
    int m_items;
};

// 150 listed hidden folders.
World ManyHiddenWorld() {
    World world;
    Catalogue catalogue(world.store, world.disk);
    for (int i = 0; i < 150; ++i) {
        const std::string path = "C:\\data\\item" + std::to_string(i);
        world.disk.Create(path, true);
        EXPECT_EQ(catalogue.AddItem(path, ItemFolder), Catalogue::AddResult::Added);
    }
    return world;
}

int VisibleCount(const World& world) {
    int visible = 0;
    for (const auto& [object, attributes] : world.disk.Objects())
        visible += (attributes & kHiddenBits) == 0;
    return visible;
}

// Visible items before and after the next start.
std::pair<int, int> VisibleAcrossRestart(World& world) {
    world.fate.Disarm();
    const int before = VisibleCount(world);
    Catalogue next(world.store, world.disk);
    next.LoadCatalogue();
    next.ApplyStates();
    return {before, VisibleCount(world)};
}

const std::pair<const char*, Catalogue::BulkResult (Catalogue::*)(Progress&)> kShowingWork[] = {
    {"show all", &Catalogue::ShowAll},
    {"remove all", &Catalogue::RemoveAll},
};
} // namespace

// Show All and Remove All store their progress as they go: what was shown before
// a Cancel stays visible after a restart, and a kill undoes at most the batch
// under way.
TEST(CrashSimulation, ItemsShownBeforeAStopStayVisible) {
    const World many = ManyHiddenWorld();
    for (const auto& [name, work] : kShowingWork) {
        World cancelled(many);
        Catalogue catalogue(cancelled.store, cancelled.disk);
        catalogue.LoadCatalogue();
        StopAfter stop(100);
        (catalogue.*work)(stop);
        EXPECT_EQ(VisibleAcrossRestart(cancelled), std::make_pair(100, 100))
            << name << ", cancelled";

        for (int call = 1;; ++call) {
            World killed(many);
            Catalogue dying(killed.store, killed.disk);
            dying.LoadCatalogue();
            killed.fate.Arm(CallFate::Mode::Crash, call);
            (dying.*work)(NoProgress());
            if (!killed.fate.Struck()) break;
            const auto [atKill, afterStart] = VisibleAcrossRestart(killed);
            ASSERT_LE(atKill - afterStart, Catalogue::kBatchSize)
                << name << ", killed at call " << call;
        }
    }
}
