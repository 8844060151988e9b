// Stand-ins for the Daedric placers until they land: each makes the draws
// of its piece's monster roll only.
#include "core/run.h"
#include "pieces.h"

namespace vorrin4 {

void place_cap(core::Run& run, int, int, int, int) { run.rnd(12); }
void place_load_doorjam(core::Run&, int, int, int, int) {}
void place_load_door(core::Run&, int, int, int, int, int, int) {}
void place_corridor(core::Run&, int, int, int) {}
void place_room(core::Run&, int, int, int) {}

} // namespace vorrin4
