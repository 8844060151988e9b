// ostrel1's room pieces; the room square placer itself is the stronghold
// pieces' one with the chandelier.
#include "ostrel1_style.h"

namespace ostrel1 {

namespace {

using Object = shared::stronghold::RoomObject;

constexpr Object entry[] = {{"in_MH_int_entrance_01", {180, 0, 0, 0}}};
constexpr Object corner[] = {{"in_MH_int_corner_01", {90, 0, 0, 0}}};
constexpr Object side[] = {{"in_MH_int_wall_01", {270, 0, 0, 0}}};
constexpr Object concave_corner[] = {{"in_MH_int_corner_02", {180, 0, 0, 0}}};
constexpr Object centre[] = {{"in_MH_int_center_01", {0, 0, 0, 0}}};
// The third inner corner piece, open to the north-west and south-east, or
// turned to open north-east and south-west.
constexpr Object wonky[] = {{"in_MH_int_corner_03", {0, 0, 0, 0}}};
// No tapestries in a room corner.
constexpr shared::stronghold::RoomKit room_kit{entry, corner, side, concave_corner, wonky, centre, false};

} // namespace

Ostrel1Pieces::Ostrel1Pieces() : Pieces(room_kit, 100, {98, 63}) {}

} // namespace ostrel1
