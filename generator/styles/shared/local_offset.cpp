/*
 * Turns a local offset {rotation, x, y, z} clockwise about z in place, then moves it.
 */
#include "styles_shared/local_offset.h"

namespace shared {

void RTRT(int local_trans[4], int rot, int xx, int yy, int zz)
{
    const int x = local_trans[1], y = local_trans[2];
    // An angle such as 45 leaves x and y unturned but still counts in the rotation.
    switch (rot) {
    case 90: local_trans[1] = y; local_trans[2] = -x; break;
    case 180: local_trans[1] = -x; local_trans[2] = -y; break;
    case 270: local_trans[1] = -y; local_trans[2] = x; break;
    default: break;
    }
    local_trans[1] += xx;
    local_trans[2] += yy;
    local_trans[3] += zz;
    local_trans[0] = (local_trans[0] + rot) % 360;
}

} // namespace shared
