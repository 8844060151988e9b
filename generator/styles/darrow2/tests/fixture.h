// darrow2 runs for tests: a run for calling placers directly (known object
// lists, a scripted byte source, a maze grid filled by hand) and a folder for
// whole runs in-process.
#pragma once

#include "core/driver.h"
#include "core/ini.h"
#include "darrow2_style.h"
#include "pieces.h"
#include "style_test/placer.h"
#include "style_test/run_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace darrow2_test {

namespace fs = std::filesystem;

using style_test::ref;
using style_test::triple;

inline std::vector<std::string> split_lines(const std::string& text) { return style_test::crlf_lines(text); }

struct Cell : style_test::PlacerCell<darrow2::Darrow2Style> {
    Cell() : PlacerCell("Ruin") {}

    // The rnd() values to hand out, in order; drawing past them throws, or,
    // with `then_random`, goes on with bytes of the rand generator.
    void script(std::vector<std::uint32_t> values, bool then_random = false)
    {
        if (then_random)
            fallback_ = std::make_unique<common::RandBytes>(12345u);
        PlacerCell::script(std::move(values), then_random ? fallback_.get() : nullptr);
    }

    core::LinkSquares& links() { return run.link_squares; }
    // Several levels, the level being built, and its link squares.
    void levels(int num, int cur, int new_dx, int new_dy, int last_dx, int last_dy)
    {
        run.options.num_levels = num;
        run.cell.level = cur;
        links() = {};
        links().new_dx = new_dx;
        links().new_dy = new_dy;
        links().last_dx = last_dx;
        links().last_dy = last_dy;
    }

    // Lines written since the last call (the text is gathered in memory).
    std::vector<std::string> lines()
    {
        std::vector<std::string> all = split_lines(run.cell.file.text());
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

private:
    std::unique_ptr<common::ByteSource> fallback_;
    std::size_t seen_ = 0;
};

using RunFolder = style_test::RunFolderTest<darrow2::Darrow2Style>;

} // namespace darrow2_test
