// A run object for calling a style's placers directly: known object lists, a
// scripted byte source, a maze grid filled by hand, and the lines written.
#pragma once

#include "common/random.h"
#include "core/layout.h"
#include "core/run.h"
#include "core/style.h"
#include "style_test/lines.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace style_test {

using Draws = std::vector<std::uint32_t>;

// Every rnd(n) gives 0.
struct ZeroBytes final : common::ByteSource {
    std::uint8_t get_rnd_byte() override { return 0; }
};

// Object lists by name with the ids they hold.
using ObjectLists = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Monsters, crates, bags and small chests, and any more lists after them.
inline ObjectLists standard_lists(const ObjectLists& more = {})
{
    ObjectLists lists = {{"leveled_creature", {"mon_a", "mon_b", "mon_c"}},
                         {"crate", {"crate_a", "crate_b"}},
                         {"bag", {"bag_a", "bag_b"}},
                         {"small_chest", {"chest_a", "chest_b"}}};
    lists.insert(lists.end(), more.begin(), more.end());
    return lists;
}

// One level of dungeon size 3 with the given base cell name and lists; the
// byte source starts out empty.
struct ScriptedRun {
    std::ostringstream out, err;
    core::Run run;
    common::ScriptedBytes* script_ = nullptr;
    std::vector<std::uint32_t> ranges; // the r of every rnd(r), in order

    ScriptedRun(const core::Style& style, const std::string& base_cell_name,
                const ObjectLists& lists = standard_lists())
        : run(style, core::Environment{".", [] { return 0u; }, &out, &err})
    {
        for (const auto& [name, ids] : lists)
            run.list(name).ids = ids;
        run.options.base_cell_name = base_cell_name;
        run.options.dungeon_size = 3;
        run.options.num_levels = 1;
        run.cell.level = 1;
        script({});
    }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // The rnd() values to hand out, in order; drawing past them throws, or
    // goes on with the fallback's bytes when there is one.
    void script(std::vector<std::uint32_t> values, common::ByteSource* fallback = nullptr)
    {
        auto source = std::make_unique<common::ScriptedBytes>(std::move(values), fallback);
        script_ = source.get();
        use(std::move(source));
    }
    void use(std::unique_ptr<common::ByteSource> source)
    {
        run.byte_source = std::move(source);
        run.random = std::make_unique<common::Random>(*run.byte_source);
        ranges.clear();
        run.random->trace_ranges(&ranges);
    }
    std::size_t left() const { return script_->values_left(); }
    std::uint64_t draws() const { return run.random->rnd_calls(); }

    // A 3 by 3 room with its top-left square at (x0, y0).
    void room(int x0, int y0)
    {
        for (int x = x0; x < x0 + 3; ++x)
            for (int y = y0; y < y0 + 3; ++y)
                if (run.cell.layout.rooms[x][y] == core::no_room)
                    run.cell.layout.rooms[x][y] = core::room_square;
    }
    // A laid room door, listed.
    void door(int x, int y)
    {
        core::Layout& l = run.cell.layout;
        l.rooms[x][y] = core::room_door;
        l.room_doors_x[l.room_doors_index] = x;
        l.room_doors_y[l.room_doors_index] = y;
        ++l.room_doors_index;
    }

    Lines lines() const { return crlf_lines(run.cell.file.text()); }
    static Lines split(const std::string& text) { return crlf_lines(text); }
};

// Marks the neighbours of (5, 5) that the room_flags value names.
inline void set_flags(core::Layout& l, int flags)
{
    const int d[8][3] = {{-1, -1, 128}, {0, -1, 64}, {1, -1, 32}, {1, 0, 16},
                         {1, 1, 8},     {0, 1, 4},   {-1, 1, 2},  {-1, 0, 1}};
    l.rooms[5][5] = core::room_square;
    for (const auto& n : d)
        if (flags & n[2])
            l.rooms[5 + n[0]][5 + n[1]] = core::room_square;
}

template <class StyleT>
struct StyleMember {
    StyleT style;
};

// A scripted run with a style object of its own.
template <class StyleT>
struct PlacerCell : StyleMember<StyleT>, ScriptedRun {
    explicit PlacerCell(const std::string& base_cell_name, const ObjectLists& lists = standard_lists())
        : ScriptedRun(this->style, base_cell_name, lists)
    {
    }
};

// A scripted run of a style given by reference, named "Hold", whose lines
// start afresh with every script. (Creating the cell file drops the lines
// gathered; the device is refused as a cell file, so its result is false and
// of no use here.)
struct Cell : ScriptedRun {
    explicit Cell(const core::Style& style) : ScriptedRun(style, "Hold")
    {
        static_cast<void>(run.cell.file.create("/dev/null"));
    }

    void script(std::vector<std::uint32_t> values)
    {
        ScriptedRun::script(std::move(values));
        static_cast<void>(run.cell.file.create("/dev/null"));
    }
};

// The same with a style object of its own.
template <class StyleT>
struct CellOf : Cell {
    CellOf() : Cell(style) {}
    static inline StyleT style;
};

} // namespace style_test
