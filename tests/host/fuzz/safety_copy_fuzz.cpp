// A safety copy file as the start reads it: any bytes at all. What a copy yields
// (its values and the key's time) must read back the same once written whole.
#include "catalogue/safety_copy_codec.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ReplayedCopy copy = ReplayCopy(std::string(reinterpret_cast<const char*>(data), size));
    std::string rewritten = SafetyCopyHeader();
    for (const auto& [name, value] : copy.values) AppendSetValue(rewritten, name, value);
    if (copy.timed) AppendKeyTime(rewritten, copy.keyTime);
    const ReplayedCopy again = ReplayCopy(rewritten);
    if (!again.whole || again.values != copy.values || again.timed != copy.timed ||
        (copy.timed && again.keyTime != copy.keyTime))
        __builtin_trap();
    return 0;
}
