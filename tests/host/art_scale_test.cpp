/*
 * Checks which drawn art scale a screen's dpi maps to, and how a base resource id is moved to that
 * scale's id.
 */
#include "resources/resource_ids.h"
#include "skin/art_scale.h"

#include <gtest/gtest.h>

// With 96 dpi as 100%, the midpoints 108, 132 and 168 dpi (112.5%, 137.5%, 175%) go to the larger
// scale; dpi under 96 stays at 100, and dpi over 192 stays at 200.
TEST(ArtScale, ADisplayGetsTheNearestDrawnScaleAndTheLargerOneHalfway) {
    const struct {
        int dpi;
        int scale;
    } cases[] = {
        {72, 100},  {96, 100},  {107, 100}, {108, 125}, {120, 125}, {131, 125},
        {132, 150}, {144, 150}, {167, 150}, {168, 200}, {192, 200}, {288, 200},
    };
    for (const auto& c : cases) EXPECT_EQ(NearestArtScale(c.dpi), c.scale) << c.dpi;
}

TEST(ArtScale, EachScaleHasItsOwnIds) {
    const struct {
        int scale;
        int id;
    } cases[] = {
        {100, IDB_HIDE},
        {125, IDB_HIDE + ART_SCALE_125},
        {150, IDB_HIDE + ART_SCALE_150},
        {200, IDB_HIDE + ART_SCALE_200},
    };
    // 100% adds nothing to the base id; each other scale adds its own ART_SCALE offset.
    for (const auto& c : cases) EXPECT_EQ(ScaledArtId(IDB_HIDE, c.scale), c.id) << c.scale;
}
