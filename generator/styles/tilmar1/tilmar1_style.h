// The Sotha Sil halls style of tilmar1.
#pragma once

#include "core/run.h"
#include "core/style.h"

#include <string>
#include <vector>

namespace tilmar1 {

const core::StyleSettings& settings();

class Tilmar1Style final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return tilmar1::settings(); }
    void build_cell(core::Run& run, int m_x, int m_y) const override;
};

// The down link (ramp, arch, door, lanterns) and the up link (arch, door,
// lanterns) on side 1 to 4, leading to `destination`.
void write_down_link(core::Run& run, int side, const std::string& destination);
void write_up_link(core::Run& run, int side, const std::string& destination);

} // namespace tilmar1
