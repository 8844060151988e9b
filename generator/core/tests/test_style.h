// A style for testing the core on its own: vorrin4's values, and a cell
// builder that records what it is asked to place.
#pragma once

#include "core/assembly.h"
#include "core/cell_text.h"
#include "core/run.h"
#include "core/style.h"

#include <sstream>
#include <string>
#include <vector>

namespace core_test {

inline const core::StyleSettings& test_settings()
{
    static const core::StyleSettings s{
        .program = "testgen",
        .banner = "Test by Ferrow",
        .ini_file = "test.ini",
        .lists = {{"[leveled_creature]", "parse_monsters", "memory failure in parse_monster\n", {"monster"}}},
        .default_bat_file = "try.bat",
        .default_list_file = "list.txt",
        .random = core::RandomFamily::rand_generator,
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
class RecordingPieces final : public core::SideLinkedPieces {
public:
    static std::string at(const char* what, int r, int x, int y)
    {
        return std::string(what) + " " + std::to_string(r) + " " + std::to_string(x) + " " + std::to_string(y);
    }
    void place_cap(core::Run& run, int r, int x, int y, int) const override
    {
        run.cell_file.line(at("cap", r, x, y));
        run.rnd(12);
    }
    void place_load_doorjam(core::Run& run, int r, int x, int y, int) const override
    {
        run.cell_file.line(at("jamb", r, x, y));
    }
    void place_load_door(core::Run& run, int r, int x, int y, int, int, int) const override
    {
        run.cell_file.line(at("door", r, x, y));
    }
    void place_corridor(core::Run& run, int x, int y, int) const override
    {
        run.cell_file.line(at("corridor", run.layout.maze[x][y], x, y));
    }
    void place_room(core::Run& run, int x, int y, int) const override
    {
        run.cell_file.line(at("room", run.layout.rooms[x][y], x, y));
    }
    void write_down_link(core::Run& run, int side, const std::string& destination) const override
    {
        run.cell_file.line("down " + std::to_string(side) + " " + destination);
    }
    void write_up_link(core::Run& run, int side, const std::string& destination) const override
    {
        run.cell_file.line("up " + std::to_string(side) + " " + destination);
    }
};

class TestStyle final : public core::Style {
public:
    const core::StyleSettings& settings() const override { return test_settings(); }
    void build_cell(core::Run& run, int m_x, int m_y) const override
    {
        static const RecordingPieces pieces;
        core::build_side_linked_cell(run, m_x, m_y, pieces);
    }
};

} // namespace core_test
