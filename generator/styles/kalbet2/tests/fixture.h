// kalbet2 test helpers: a run for calling placers directly (scripted byte
// source, a maze grid filled by hand, the lines written) and a run of the
// whole program in a folder of its own.
#pragma once

#include "core/driver.h"
#include "kalbet2_style.h"
#include "pieces.h"
#include "style_test/placer.h"
#include "style_test/run_folder.h"

#include <gtest/gtest.h>

namespace kalbet2_test {

namespace fs = std::filesystem;

using style_test::ref;
using style_test::triple;
using style_test::ZeroBytes;

inline std::vector<std::string> split_lines(const std::string& text) { return style_test::crlf_lines(text); }

struct Cell : style_test::PlacerCell<kalbet2::Kalbet2Style> {
    Cell() : PlacerCell("Ruin", {{"leveled_creature", {"mon_a", "mon_b", "mon_c"}}}) {}

    kalbet2::Kalbet2State& state() { return kalbet2::state(run); }
    core::LinkSquares& links() { return run.link_squares; }
    void clear_lines() { static_cast<void>(run.cell.file.create("/dev/null")); }
};

using RunFolder = style_test::RunFolderTest<kalbet2::Kalbet2Style>;

} // namespace kalbet2_test
