// The Sotha Sil halls style of tilmar1.
#pragma once

#include "core/assembly.h"
#include "core/run.h"
#include "core/style.h"

#include <string>
#include <vector>

namespace tilmar1 {

const core::StyleSettings& settings();

// The cell plan: a straight piece along its exit's axis or an end cap, and
// ramps on a side drawn after the first sweep.
extern const core::CellPlan plan;

// The placers and level link lines that the cell builder calls.
const core::CellPieces& cell_pieces();

class Tilmar1Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return tilmar1::settings(); }
    const core::CellPlan& plan() const override { return tilmar1::plan; }
    const core::CellPieces& pieces() const override { return cell_pieces(); }
};

// The down link (ramp, arch, door, lanterns) and the up link (arch, door,
// lanterns) on side 1 to 4, leading to `destination`.
void write_down_link(core::Run& run, int side, const std::string& destination);
void write_up_link(core::Run& run, int side, const std::string& destination);

} // namespace tilmar1
