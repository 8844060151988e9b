// Local offsets: an object of a piece defined in the piece's own unturned
// frame, turned with the piece and moved to the grid square's world position.
#pragma once

namespace shared {

// local_trans holds {rotation about z in degrees, x, y, z offset in game
// units}. Turns the offset by rot (90: (x, y) -> (y, -x); 180: (-x, -y);
// 270: (-y, x); any other value leaves it), adds the position (xx, yy, zz)
// and adds rot to the rotation modulo 360 (a signed remainder). Changed in
// place.
void RTRT(int local_trans[4], int rot, int xx, int yy, int zz);

} // namespace shared
