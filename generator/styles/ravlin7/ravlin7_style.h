// The Imperial style of ravlin7: pieces of the "in_impsmall_" set.
#pragma once

#include "core/style.h"
#include "styles_shared/chandelier_pieces.h"

namespace ravlin7 {

const core::StyleSettings& settings();

// The trapdoors of ravlin7's level links.
extern const core::Trapdoors trapdoors;

// The cell plan of the stronghold styles with ravlin7's trapdoors.
extern const core::CellPlan plan;

class Ravlin7Pieces final : public shared::chandelier::Pieces {
public:
    Ravlin7Pieces();
    void place_4way(core::Run& run, int x, int y, int z) const override;
    void place_straight(core::Run& run, int r, int x, int y, int z) const override;
    void place_corner(core::Run& run, int r, int x, int y, int z) const override;
    void place_3way(core::Run& run, int r, int x, int y, int z) const override;
    void place_cap(core::Run& run, int r, int x, int y, int z) const override;
    void place_doorjam(core::Run& run, int r, int x, int y, int z) const override;
    void place_load_door(core::Run& run, int r, int x, int y, int z, int m_x, int m_y) const override;
    // The shared room door "in_impsmall_door_01".
    void place_door(core::Run& run, int r, int x, int y, int z) const override;
};

const Ravlin7Pieces& pieces();

class Ravlin7Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return ravlin7::settings(); }
    std::unique_ptr<core::StyleState> make_state() const override { return std::make_unique<shared::PiecesState>(); }
    const core::CellPlan& plan() const override { return ravlin7::plan; }
    const core::CellPieces& pieces() const override { return ravlin7::pieces(); }
};

} // namespace ravlin7
