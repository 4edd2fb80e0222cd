// A safety copy file as the start reads it: any bytes at all. What a copy yields
// must read back the same once written whole.
#include "catalogue/safety_copy_codec.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ReplayedCopy copy = ReplayCopy(std::string(reinterpret_cast<const char*>(data), size));
    std::string rewritten = SafetyCopyHeader();
    for (const auto& [name, value] : copy.values) AppendSetValue(rewritten, name, value);
    const ReplayedCopy again = ReplayCopy(rewritten);
    if (!again.whole || again.values != copy.values) __builtin_trap();
    return 0;
}
