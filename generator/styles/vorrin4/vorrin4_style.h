// The Daedric-ruin style of vorrin4.
#pragma once

#include "core/assembly.h"
#include "core/style.h"

namespace vorrin4 {

const core::StyleSettings& settings();

// The placers and level link lines that the cell builder calls.
const core::SideLinkedPieces& cell_pieces();

class Vorrin4Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return vorrin4::settings(); }
    void build_cell(core::Run& run, int m_x, int m_y) const override;
};

} // namespace vorrin4
