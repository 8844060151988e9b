// Three whole numbers as a line of a cell text file holds them: a rotation
// in degrees or a position in game units.
#pragma once

namespace common {

struct Triple {
    int x = 0;
    int y = 0;
    int z = 0;
};

} // namespace common
