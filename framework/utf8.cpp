/*
 * Walks the bytes once: each lead byte tells how many continuation bytes follow and the smallest
 * code point the sequence may carry, and the rebuilt code point then rules out overlong forms,
 * surrogates and values past U+10FFFF.
 */
#include "framework/utf8.h"

bool IsValidUtf8(const std::string& text) {
    const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = byte + text.size();
    while (byte < end) {
        const unsigned char lead = *byte++;
        if (lead < 0x80) continue;
        int more;
        unsigned int codePoint, least;
        // Leads C0 and C1 are outside this range because they could only encode values below 0x80.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1, codePoint = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2, codePoint = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, codePoint = lead & 0x07, least = 0x10000;
        } else {
            return false; // a continuation byte, an overlong lead or beyond U+10FFFF
        }
        if (end - byte < more) return false;
        for (int i = 0; i < more; ++i, ++byte) {
            if ((*byte & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC builds 0x2, then 0x82, then 0x20AC,
            // which is at least 0x800 and passes.
            codePoint = codePoint << 6 | (*byte & 0x3F);
        }
        // E0 80 80 gives 0, below 0x800, and fails as overlong; ED A0 80 gives 0xD800, a
        // surrogate, and fails too.
        if (codePoint < least || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
    }
    return true;
}
