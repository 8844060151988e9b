// The Mournhold style of ostrel1: pieces of the "in_MH_" set, with the
// chandelier styles' rug, chandelier and grid.
#pragma once

#include "core/style.h"
#include "styles_shared/chandelier_pieces.h"

namespace ostrel1 {

const core::StyleSettings& settings();

// The trapdoors of ostrel1's level links.
extern const core::Trapdoors trapdoors;

// The cell plan of the stronghold styles with ostrel1's trapdoors.
extern const core::CellPlan plan;

class Ostrel1Pieces final : public shared::chandelier::Pieces {
public:
    Ostrel1Pieces();

    // No rug roll after an end cap.
    bool rugs_after_end_caps() const override { return false; }
    void place_4way(core::Run& run, int x, int y, int z) const override;
    void place_straight(core::Run& run, int r, int x, int y, int z) const override;
    void place_corner(core::Run& run, int r, int x, int y, int z) const override;
    void place_3way(core::Run& run, int r, int x, int y, int z) const override;
    void place_cap(core::Run& run, int r, int x, int y, int z) const override;
    void place_doorjam(core::Run& run, int r, int x, int y, int z) const override;
    void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const override;
    void place_door(core::Run& run, int r, int x, int y, int z) const override;

    // The corner lamp of a corridor corner turned by r.
    void corner_lamp(core::Run& run, int r, int x, int y, int z) const;
};

const Ostrel1Pieces& pieces();

class Ostrel1Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return ostrel1::settings(); }
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<shared::PiecesState>(); }
    const core::CellPlan& plan() const override { return ostrel1::plan; }
    const core::CellPieces& pieces() const override { return ostrel1::pieces(); }
};

} // namespace ostrel1
