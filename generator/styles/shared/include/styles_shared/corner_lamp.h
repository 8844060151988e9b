// The lamp of a corridor corner: one of five de lamps, hung toward the
// corner that the piece's rotation names.
#pragma once

namespace core {
struct Run;
}

namespace shared {

// Where a style hangs the lamp: inset game units from the square's centre
// toward the corner in x and y (plus rnd(4) more each), height above the
// square (plus the lamp's own extra height), and the lamp's turn,
// (rnd(turn_draw) + turn_from) mod 360.
struct CornerLampPlace {
    int inset;
    int height;
    int turn_draw;
    int turn_from;
};

// vorrin4 and darrow2: high in the corner, turned 43 to 46 degrees.
inline constexpr CornerLampPlace high_corner_lamp{76, 128, 4, 43};
// ravlin7 and penwick1: at the square's height, turned 43 to 46 degrees.
inline constexpr CornerLampPlace low_corner_lamp{76, 0, 4, 43};

// rnd(2) always; when it is 0 and -c is not given, the lamp (rnd(5)), its
// turn, then its x and its y offset are drawn, for the corner of r = 0
// (north-west), 90, 180 or 270.
void corner_lamp(core::Run& run, const CornerLampPlace& place, int r, int x, int y, int z);

} // namespace shared
