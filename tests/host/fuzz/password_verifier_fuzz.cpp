// A password verifier value as the gate reads it from the registry: any bytes at
// all. A value that decodes is exactly what encoding its fields gives back, and
// its count is within the accepted range.
#include "security/password_verifier.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PasswordVerifier verifier;
    if (!DecodeVerifier(data, size, verifier)) return 0;
    if (EncodeVerifier(verifier) != std::vector<std::uint8_t>(data, data + size)) __builtin_trap();
    if (verifier.iterations < kMinVerifierIterations ||
        verifier.iterations > kMaxVerifierIterations)
        __builtin_trap();
    return 0;
}
