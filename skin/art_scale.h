// The display scales the program's pictures are drawn at (resources/art/draw.sh
// renders each one at 100%, 125%, 150% and 200%), and which of them a display
// gets. Portable: no Windows header.
#pragma once

// In percent of the 96 DPI that the drawings are made for.
constexpr int kArtScales[] = {100, 125, 150, 200};

// The drawn scale nearest to `dpi`; halfway between two, the larger, so that
// the pictures never come out smaller than the text around them.
int NearestArtScale(int dpi);
// The resource id of picture `id` (its 100% id) drawn at `scale`, one of
// kArtScales.
int ScaledArtId(int id, int scale);
