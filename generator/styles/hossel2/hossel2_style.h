// The stronghold style of hossel2: pieces of the "strong" and "strongruin2"
// sets, mixed square by square.
#pragma once

#include "core/style.h"
#include "styles_shared/stronghold_pieces.h"

namespace hossel2 {

const core::StyleSettings& settings();

// The piece families; a family piece draws strong_pick = rnd(2) and takes
// the name at that index.
inline constexpr const char* which_strong[2] = {"strong", "strongruin2"};

struct Hossel2State final : shared::PiecesState {
    int strong_pick = 0;
};

// The trapdoors of hossel2's level links.
extern const core::Trapdoors trapdoors;

// The cell plan of the stronghold styles with hossel2's trapdoors.
extern const core::CellPlan plan;

class Hossel2Pieces final : public shared::stronghold::Pieces {
public:
    Hossel2Pieces();
    void place_4way(core::Run& run, int x, int y, int z) const override;
    void place_straight(core::Run& run, int r, int x, int y, int z) const override;
    void place_corner(core::Run& run, int r, int x, int y, int z) const override;
    void place_3way(core::Run& run, int r, int x, int y, int z) const override;
    void place_cap(core::Run& run, int r, int x, int y, int z) const override;
    void place_rug(core::Run& run, int x, int y, int z) const override;
    void place_doorjam(core::Run& run, int r, int x, int y, int z) const override;
    void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const override;
    void place_door(core::Run& run, int r, int x, int y, int z) const override;
    void place_tapestry(core::Run& run, int r, int x, int y, int z) const override;
    // The lamp roll of a room corner.
    void finish_room_corner(core::Run& run, int r, int x, int y, int z) const override;
    // The pillar roll of a room centre square.
    void finish_room_square(core::Run& run, const shared::stronghold::RoomSquare& square) const override;
};

const Hossel2Pieces& pieces();

class Hossel2Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return hossel2::settings(); }
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<Hossel2State>(); }
    const core::CellPlan& plan() const override { return hossel2::plan; }
    const core::CellPieces& pieces() const override { return hossel2::pieces(); }
};

} // namespace hossel2
