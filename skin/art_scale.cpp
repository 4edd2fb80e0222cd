/*
 * Picks the drawn scale nearest a display's DPI, and maps a 100% picture id to its id at that
 * scale.
 */
#include "skin/art_scale.h"

#include "resources/resource_ids.h"

#include <cstdlib>

int NearestArtScale(int dpi) {
    const int percent = dpi * 100;
    int nearest = kArtScales[0];
    for (int scale : kArtScales)
        if (std::abs(scale * 96 - percent) <= std::abs(nearest * 96 - percent)) nearest = scale;
    return nearest;
}

int ScaledArtId(int id, int scale) {
    switch (scale) {
    case 125:
        return id + ART_SCALE_125;
    case 150:
        return id + ART_SCALE_150;
    case 200:
        return id + ART_SCALE_200;
    default:
        return id;
    }
}
