// A sarnow1 run for calling placers directly: known object lists, a scripted
// byte source, a maze grid filled by hand, and the lines written.
#pragma once

#include "core/random.h"
#include "core/run.h"
#include "pieces.h"
#include "sarnow1_style.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pieces_test {

struct Cell {
    sarnow1::Sarnow1Style style;
    std::ostringstream out, err;
    core::Run run{style, core::Environment{".", [] { return 0u; }, &out, &err}};
    core::ScriptedBytes* script_ = nullptr;
    std::vector<std::uint32_t> ranges; // the r of every rnd(r), in order

    Cell()
    {
        run.list("leveled_creature").ids = {"mon_a", "mon_b", "mon_c"};
        run.list("crate").ids = {"crate_a", "crate_b"};
        run.list("bag").ids = {"bag_a", "bag_b"};
        run.list("small_chest").ids = {"chest_a", "chest_b"};
        run.list("desk").ids = {"desk_a", "desk_b"};
        run.list("drawers").ids = {"drawers_a", "drawers_b"};
        run.base_cell_name = "Hall";
        run.dungeon_size = 3;
        run.num_levels = 1;
        run.cur_level = 1;
        script({});
    }

    // The rnd() values to hand out, in order; drawing past them throws.
    void script(std::vector<std::uint32_t> values)
    {
        auto source = std::make_unique<core::ScriptedBytes>(std::move(values));
        script_ = source.get();
        use(std::move(source));
    }
    void use(std::unique_ptr<core::ByteSource> source)
    {
        run.byte_source = std::move(source);
        run.random = std::make_unique<core::Random>(*run.byte_source);
        ranges.clear();
        run.random->trace_ranges(&ranges);
    }
    std::size_t left() const { return script_->values_left(); }

    // A 3 by 3 room with its top-left square at (x0, y0).
    void room(int x0, int y0)
    {
        for (int x = x0; x < x0 + 3; ++x)
            for (int y = y0; y < y0 + 3; ++y)
                if (run.layout.rooms[x][y] == core::no_room)
                    run.layout.rooms[x][y] = core::room_square;
    }
    // A laid room door, listed.
    void door(int x, int y)
    {
        core::Layout& l = run.layout;
        l.rooms[x][y] = core::room_door;
        l.room_doors_x[l.room_doors_index] = x;
        l.room_doors_y[l.room_doors_index] = y;
        ++l.room_doors_index;
    }
    // Several levels, building cur_level, with the level link squares.
    void levels(int num, int cur, int up_x, int up_y, int down_x, int down_y)
    {
        run.num_levels = num;
        run.cur_level = cur;
        sarnow1::SarnowState& s = sarnow1::state(run);
        s.last_dx = up_x;
        s.last_dy = up_y;
        s.new_dx = down_x;
        s.new_dy = down_y;
    }

    std::vector<std::string> lines() const { return split(run.cell_file.text()); }
    static std::vector<std::string> split(const std::string& text)
    {
        std::vector<std::string> result;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) {
                result.push_back(text.substr(start) + "<no CR LF>");
                break;
            }
            result.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return result;
    }
};

inline std::string triple(int a, int b, int c)
{
    return "<" + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + ">";
}

// The expected reference line with rotation <0 0 rz>.
inline std::string ref(const std::string& id, const std::string& scale, int rz, int x, int y, int z)
{
    return "reference \"" + id + "\" " + scale + " " + triple(0, 0, rz) + " " + triple(x, y, z);
}

using Lines = std::vector<std::string>;
using Draws = std::vector<std::uint32_t>;

} // namespace pieces_test
