/*
 * Sends one fixed warning to both the error and output streams of the run.
 */
#include "styles_shared/room_pieces.h"

#include "core/run.h"

#include <ostream>

namespace shared {

void warn_default_room_piece(core::Run& run)
{
    constexpr char warning[] = "warning: using default room peice\n";
    run.err() << warning;
    run.out() << warning;
}

} // namespace shared
