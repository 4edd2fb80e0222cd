// Registry values as the catalogue reads them: lines of "name=data".
#include "catalogue/stored_catalogue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Splits the input at each newline into "name=data" lines and hands those within the registry's
// limits to StoredRecords. It traps if a finished record has an empty or overlong path or a date
// over 99 bytes, or if Contiguous() holds while NamesFrom, given the number of records read, is
// not empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    StoredRecords records;
    records.Reserve(size / 8);
    std::string::size_type start = 0;
    while (start < input.size()) {
        std::string::size_type end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        std::string line = input.substr(start, end - start);
        std::string::size_type equals = line.find('=');
        // Lines without '=' are skipped, as are lines whose name or data is over its limit; for
        // "A=bc", equals is 1 and the data length is 4 - 1 - 1 = 2.
        if (equals != std::string::npos && equals <= kMaxValueNameLength &&
            line.size() - equals - 1 <= kMaxValueBytes)
            records.Take(line.substr(0, equals), line.substr(equals + 1));
        // When the last line has no newline, end is input.size(), so start passes the end and the
        // loop stops.
        start = end + 1;
    }
    const std::vector<std::unique_ptr<ItemRecord>> read = records.Finish();
    for (const auto& record : read)
        if (record->path.empty() || record->path.size() > kMaxPathLength ||
            record->date.size() > 99)
            __builtin_trap();
    if (records.Contiguous() && !records.NamesFrom(static_cast<int>(read.size())).empty())
        __builtin_trap();
    return 0;
}
