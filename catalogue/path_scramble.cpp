/*
 * Builds, at compile time, a forward table that maps each byte 33..126 to its substitute and a
 * backward table that inverts it, leaving every other byte as itself. ScramblePath and
 * UnscramblePath each rewrite a string in place through one of the two tables, so a path comes
 * back as it was only while the substitutes form a permutation of that range.
 */
#include "catalogue/path_scramble.h"

#include <array>

namespace {
constexpr int kFirst = 33;
constexpr int kLast = 126;

// kSubstitutes[c - 33] replaces character c. Paths stored with another table
// cannot be read back, so this table never changes.
constexpr char kSubstitutes[] =
    "|PuN{+2C~Z4tyMk=(/"
    ")s6',na`:^1IF[Q;@7l%0fOH_Rj5]!\\Gq<?cbeAmxEvWoJD9&-L>KVwXT$g3B*hd.8iYSrz#pU}\"";
static_assert(sizeof(kSubstitutes) - 1 == kLast - kFirst + 1, "one substitute per character");

struct Tables {
    std::array<unsigned char, 256> forward{};
    std::array<unsigned char, 256> backward{};
    constexpr Tables() {
        // Identity first, so bytes outside 33..126 pass through both tables unchanged: the blank,
        // control bytes and bytes above 126.
        for (int c = 0; c < 256; ++c) forward[c] = backward[c] = static_cast<unsigned char>(c);
        for (int c = kFirst; c <= kLast; ++c) {
            auto substitute = static_cast<unsigned char>(kSubstitutes[c - kFirst]);
            forward[c] = substitute;
            // If two characters shared a substitute, the later one would overwrite
            // backward[substitute], and the earlier one could not be read back.
            backward[substitute] = static_cast<unsigned char>(c);
        }
    }
};
constexpr Tables kTables;

void Translate(std::string& text, const std::array<unsigned char, 256>& table) {
    // The cast to unsigned char keeps bytes above 127 from indexing the table with a negative
    // number.
    for (char& c : text) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}
} // namespace

void ScramblePath(std::string& path) { Translate(path, kTables.forward); }

void UnscramblePath(std::string& path) { Translate(path, kTables.backward); }
