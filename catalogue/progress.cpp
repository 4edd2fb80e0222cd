/*
 * One shared Silent instance whose Step always answers go on.
 */
#include "catalogue/progress.h"

namespace {
class Silent : public Progress {
public:
    bool Step(int, int) override { return true; }
};
} // namespace

Progress& NoProgress() {
    static Silent silent;
    return silent;
}
