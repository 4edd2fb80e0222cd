/*
 * Keeps the registry store and its safety copy file in step. Writes go to the registry first; the
 * same values are then encoded in the copy's record format and appended to the file. Deletions go
 * to the file first. Alongside, the store counts the file's records (m_fileRecords) and the values
 * they leave (m_live, m_liveValues), so that AppendToCopy can compact the file once dead records
 * pile up. ReplayFile and RewriteCopy reset those counts from what the file then holds, and the
 * key time appended after each own write lets ReadUnchanged tell whether the copy still matches
 * the key.
 */
#include "catalogue/safeguarded_store.h"

#include "catalogue/stored_values.h"

namespace {
// The copy is rewritten once it holds this many records more than twice its
// values: appends stay cheap, and the file stays within a few times the catalogue.
constexpr std::size_t kSlackRecords = 4096;

// Each record becomes two set-value records, path then state, under consecutive numbers; e.g.
// firstNumber 5 with two records gives path 5, state 5, path 6, state 6.
void AppendRecordTexts(std::string& bytes, int firstNumber,
                       const std::vector<StoredRecordText>& records) {
    int number = firstNumber;
    for (const StoredRecordText& record : records) {
        AppendSetValue(bytes, PathValueName(number), record.scrambledPath);
        AppendSetValue(bytes, StateValueName(number), record.stateValue);
        ++number;
    }
}
} // namespace

bool SafeguardedStore::RegistryDone(bool done) {
    if (!done) m_lastFailure = m_registry.LastFailure();
    return done;
}

bool SafeguardedStore::CopyDone(bool done) {
    if (!done) m_lastFailure = m_copy.LastFailure();
    return done;
}

bool SafeguardedStore::WriteRecords(int firstNumber, const std::vector<StoredRecordText>& records) {
    if (records.empty()) return true;
    // The key is about to change, so the time read earlier no longer describes it; if the registry
    // write fails, the time stays unknown and RewriteCopy records none.
    m_keyTimeKnown = false;
    // Registry first: when this write fails, the copy gets nothing, so it never holds a value the
    // key lacks.
    if (!RegistryDone(m_registry.WriteRecords(firstNumber, records))) return false;
    std::string encoded;
    AppendRecordTexts(encoded, firstNumber, records);
    for (int number = firstNumber; number < firstNumber + static_cast<int>(records.size());
         ++number) {
        Track(PathValueName(number), true);
        Track(StateValueName(number), true);
    }
    const bool timed = AppendTimeOfOwnWrite(encoded);
    // Two records per item, plus one when a key time was appended; e.g. three items with a time
    // count as 7.
    return CopyDone(AppendToCopy(encoded, 2 * records.size() + timed));
}

bool SafeguardedStore::WriteStates(const std::vector<std::pair<int, std::string>>& states) {
    if (states.empty()) return true;
    m_keyTimeKnown = false;
    if (!RegistryDone(m_registry.WriteStates(states))) return false;
    std::string encoded;
    for (const auto& [number, stateValue] : states) {
        AppendSetValue(encoded, StateValueName(number), stateValue);
        Track(StateValueName(number), true);
    }
    const bool timed = AppendTimeOfOwnWrite(encoded);
    return CopyDone(AppendToCopy(encoded, states.size() + timed));
}

bool SafeguardedStore::DeleteValues(const std::vector<std::string>& names) {
    if (names.empty()) return true;
    std::string encoded;
    for (const std::string& name : names) {
        AppendDeleteValue(encoded, name);
        Track(name, false);
    }
    // The copy drops the values before the registry does, so an interrupted removal leaves them in
    // the registry and never in the copy alone.
    if (!CopyDone(AppendToCopy(encoded, names.size()))) return false;
    m_keyTimeKnown = false;
    if (!RegistryDone(m_registry.DeleteValues(names))) return false;
    // Not flushed here: a time lost to a power cut costs the next start no more
    // than its shortcut, and the next write flushes it.
    std::string time;
    if (AppendTimeOfOwnWrite(time)) {
        // The time record is counted here by hand, because it is appended directly and not through
        // AppendToCopy.
        ++m_fileRecords;
        m_copy.Append(time);
    }
    return true;
}

bool SafeguardedStore::ReadUnchanged(StoredRecords& records) {
    // The copy is replayed only when the key's time can be read, and it is used only when it is
    // whole, ends in a time record, and that time equals the key's.
    m_keyTimeKnown = m_registry.ReadKeyTime(m_keyTime);
    if (!m_keyTimeKnown) return false;
    ReplayedCopy copy = ReplayFile();
    if (!copy.whole || !copy.timed || copy.keyTime != m_keyTime) return false;
    HandOver(copy, records);
    return true;
}

void SafeguardedStore::ReadCopy(StoredRecords& records) {
    ReplayedCopy copy = ReplayFile();
    HandOver(copy, records);
}

ReplayedCopy SafeguardedStore::ReplayFile() {
    std::string bytes;
    m_copy.Read(bytes);
    ReplayedCopy copy = ReplayCopy(bytes);
    // m_headed decides whether later appends go straight on; a file whose first bytes are not the
    // header gets replaced at the next append.
    m_headed = bytes.compare(0, kSafetyCopyHeaderSize, SafetyCopyHeader()) == 0;
    m_fileRecords = copy.records;
    m_liveValues = 0;
    m_live.clear();
    // Track ignores names that are not record values, so only path and state values count as live.
    for (const auto& value : copy.values) Track(value.first, true);
    return copy;
}

void SafeguardedStore::HandOver(ReplayedCopy& copy, StoredRecords& records) {
    // Reserve sizes the numbered slots from the number of values, two per record.
    records.Reserve(copy.values.size());
    for (auto& [name, data] : copy.values) records.Take(name, std::move(data));
}

bool SafeguardedStore::RewriteCopy(const std::vector<StoredRecordText>& records, bool asInKey) {
    std::string bytes = SafetyCopyHeader();
    AppendRecordTexts(bytes, 0, records);
    // A time is recorded only when the caller says these are the key's records and the time read
    // earlier still holds; any write since then has cleared m_keyTimeKnown.
    const bool timed = asInKey && m_keyTimeKnown;
    if (timed) AppendKeyTime(bytes, m_keyTime);
    if (!CopyDone(m_copy.Replace(bytes))) return false;
    m_headed = true;
    // The file now holds exactly these records, each of them live, plus the time record when one
    // was written.
    m_fileRecords = 2 * records.size() + timed;
    m_liveValues = 0;
    m_live.clear();
    for (int number = 0; number < static_cast<int>(records.size()); ++number) {
        Track(PathValueName(number), true);
        Track(StateValueName(number), true);
    }
    return true;
}

bool SafeguardedStore::AppendTimeOfOwnWrite(std::string& encoded) {
    m_keyTimeKnown = m_registry.ReadKeyTime(m_keyTime);
    if (m_keyTimeKnown) AppendKeyTime(encoded, m_keyTime);
    return m_keyTimeKnown;
}

bool SafeguardedStore::AppendToCopy(const std::string& encoded, std::size_t recordCount) {
    m_fileRecords += recordCount;
    if (!m_headed) {
        // Not known to be a copy: appending after whatever it holds would be lost.
        m_headed = m_copy.Replace(SafetyCopyHeader() + encoded);
        return m_headed;
    }
    std::string bytes;
    // The file is compacted once its records exceed twice the live values plus kSlackRecords. For
    // example, 1000 live values allow 6096 records; the 6097th leads to reading the file,
    // replaying it with the new records, and rewriting only the values that survive.
    if (m_fileRecords > 2 * m_liveValues + kSlackRecords && m_copy.Read(bytes)) {
        bytes += encoded;
        const ReplayedCopy copy = ReplayCopy(bytes);
        if (copy.whole) { // a damaged copy is left for the next start to rebuild
            bytes = SafetyCopyHeader();
            for (const auto& [name, data] : copy.values) AppendSetValue(bytes, name, data);
            if (copy.timed) AppendKeyTime(bytes, copy.keyTime);
            if (!m_copy.Replace(bytes)) return false;
            // After compaction, each surviving value is one record, plus the time record when the
            // replay ended in one.
            m_fileRecords = copy.values.size() + copy.timed;
            return true;
        }
    }
    // This is the path when compaction is not due, the file could not be read, or the replay was
    // not whole: the records are appended and flushed.
    return m_copy.Append(encoded) && m_copy.Flush();
}

void SafeguardedStore::Track(const std::string& name, bool live) {
    const int number = RecordNumberOf(name);
    const ValueKind kind = KindOfValue(name);
    if (number < 0 || kind == ValueKind::Other) return;
    // Bit 1 marks a number's path value and bit 2 its state value; m_live grows to cover any
    // number seen.
    const std::uint8_t bit = kind == ValueKind::Path ? 1 : 2;
    if (static_cast<std::size_t>(number) >= m_live.size()) m_live.resize(number + 1);
    const bool was = (m_live[number] & bit) != 0;
    // Setting a bit already set, or clearing one already clear, changes nothing, so rewriting a
    // value or deleting a missing one keeps the live count right.
    if (was == live) return;
    m_live[number] ^= bit;
    if (live)
        ++m_liveValues;
    else
        --m_liveValues;
}
