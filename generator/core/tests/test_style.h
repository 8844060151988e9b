// A style for testing the core on its own: vorrin4's values and plan, and
// pieces that record what the cell builder asks them to place.
#pragma once

#include "core/assembly.h"
#include "core/cell_text.h"
#include "core/run.h"
#include "core/style.h"

#include <sstream>
#include <string>
#include <vector>

namespace core_test {

// Built on the first call and shared by all later ones. Tests depend on these values: the grid
// unit of 512, for one, puts square (2, 3) at 1024, -1536 in the expected trapdoor lines.
inline const core::StyleSettings& test_settings()
{
    static const core::StyleSettings s{
        .program = "testgen",
        .banner = "Test by Ferrow",
        .ini_file = "test.ini",
        .lists = {{"[leveled_creature]", "parse_monsters", "memory failure in parse_monster\n", {"monster"}}},
        .default_bat_file = "try.bat",
        .default_list_file = "list.txt",
        .random = common::RandomFamily::rand_generator,
        .stems = core::StemForm::older,
        .max_levels = 99999999,
        .grid_unit = 512,
        .room_rule = core::RoomRule::separated,
        .pruning_draw = 6,
        .ini_error_warning = "warning: error parsing test.ini file\n",
        .joiner_line_error = "error writing last mendle to bat file\n",
        .longest_load_door_line_without_name = 0,
        .longest_link_door_line_without_name = 0,
    };
    return s;
}

// Writes one line per placer call; the cap draws its monster roll rnd(12).
class RecordingPieces final : public core::CellPieces {
public:
    // Joins the name, one number and the square with blanks: at("cap", 180, 5, 9) gives "cap 180 5
    // 9". The height z is not recorded.
    static std::string at(const char* what, int r, int x, int y)
    {
        return std::string(what) + " " + std::to_string(r) + " " + std::to_string(x) + " " + std::to_string(y);
    }
    void place_straight(core::Run& run, int r, int x, int y, int) const override
    {
        run.cell.file.line(at("straight", r, x, y));
    }
    void place_cap(core::Run& run, int r, int x, int y, int) const override
    {
        run.cell.file.line(at("cap", r, x, y));
        // The result is dropped, but the draw still takes four bytes from the run's source, so
        // each cap moves the draws that come after it.
        run.rnd(12);
    }
    void place_load_doorjam(core::Run& run, int r, int x, int y, int) const override
    {
        run.cell.file.line(at("jamb", r, x, y));
    }
    // The last two arguments, the neighbour cell's coordinates, are left out of the line, so a
    // test cannot see from it where the door leads.
    void place_load_door(core::Run& run, int r, int x, int y, int, int, int) const override
    {
        run.cell.file.line(at("door", r, x, y));
    }
    void place_corridor(core::Run& run, int x, int y, int) const override
    {
        // A corridor gets no rotation, so the maze value of its square is written in that place
        // and shows which shape was asked for.
        run.cell.file.line(at("corridor", run.cell.layout.maze[x][y], x, y));
    }
    void place_room(core::Run& run, int x, int y, int) const override
    {
        // Writes the square's value from the rooms grid, again in the place of the rotation.
        run.cell.file.line(at("room", run.cell.layout.rooms[x][y], x, y));
    }
    // Level links on a side get a side number instead of a square; the line keeps it with the
    // destination text, as does the one for the up link.
    void write_down_link(core::Run& run, int side, const std::string& destination) const override
    {
        run.cell.file.line("down " + std::to_string(side) + " " + destination);
    }
    void write_up_link(core::Run& run, int side, const std::string& destination) const override
    {
        run.cell.file.line("up " + std::to_string(side) + " " + destination);
    }
};

// vorrin4's plan: an end cap at every exit, level links on a side drawn
// before the layout.
inline const core::CellPlan& test_plan()
{
    // The plan names no trapdoor record, unlike darrow2's, whose links stand on a square.
    static const core::CellPlan plan{core::turned_exits, core::ExitPieces::cap_always, core::LinkKind::side,
                                     core::LinkDraw::before_layout};
    return plan;
}

// The pieces have no fields and write only to the run they are given, so one object can serve many
// runs.
inline const RecordingPieces& recording_pieces()
{
    static const RecordingPieces pieces;
    return pieces;
}

// Does not override make_state, so its runs get whatever state the base class provides.
class TestStyle final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return test_settings(); }
    const core::CellPlan& plan() const override { return *cell_plan; }
    // Public and not const, so a test can point the style at another plan. plan() follows the
    // pointer at each call, and the plan must outlive the style's use of it.
    const core::CellPlan* cell_plan = &test_plan();
    const core::CellPieces& pieces() const override { return recording_pieces(); }
};

} // namespace core_test
