// The common style of penwick1: pieces of the plain "in_c_" set with wooden
// doors and pillars, with the chandelier styles' rug, chandelier and grid.
#pragma once

#include "core/style.h"
#include "styles_shared/chandelier_pieces.h"

namespace penwick1 {

const core::StyleSettings& settings();

// The trapdoors of penwick1's level links.
extern const core::Trapdoors trapdoors;

// The cell plan of the stronghold styles with penwick1's trapdoors.
extern const core::CellPlan plan;

class Penwick1Pieces final : public shared::chandelier::Pieces {
public:
    Penwick1Pieces();
    void place_4way(core::Run& run, int x, int y, int z) const override;
    void place_straight(core::Run& run, int r, int x, int y, int z) const override;
    void place_corner(core::Run& run, int r, int x, int y, int z) const override;
    void place_3way(core::Run& run, int r, int x, int y, int z) const override;
    void place_cap(core::Run& run, int r, int x, int y, int z) const override;
    void place_doorjam(core::Run& run, int r, int x, int y, int z) const override;
    void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const override;
    void place_door(core::Run& run, int r, int x, int y, int z) const override;
    // Neither level link square ever holds a crate.
    bool crates_on_link_squares() const override { return false; }
};

const Penwick1Pieces& pieces();

class Penwick1Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return penwick1::settings(); }
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<shared::PiecesState>(); }
    const core::CellPlan& plan() const override { return penwick1::plan; }
    const core::CellPieces& pieces() const override { return penwick1::pieces(); }
};

} // namespace penwick1
