// The style of darrow2: halls of the game's In_OM_ pieces, straight halls in
// front of the load doors and trapdoors between levels on a drawn square.
#pragma once

#include "core/run.h"
#include "core/style.h"

#include <string>
#include <vector>

namespace darrow2 {

const core::StyleSettings& settings();

class Darrow2Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return darrow2::settings(); }
    void build_cell(core::Run& run, int m_x, int m_y) const override;
};

// The trapdoors of darrow2's level links: a column stands on the up link's
// trapdoor, in the ceiling.
extern const core::Trapdoors trapdoors;

} // namespace darrow2
