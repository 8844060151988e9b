// Level link lines, and the doors of a whole dungeon.
#include "run_fixture.h"

#include <map>
#include <set>

using namespace vorrin4_test;

namespace {
// Ends each line with CR LF, the last one included, because the results are compared with the
// whole text of the cell file, byte for byte.
std::string with_crlf(std::initializer_list<const char*> lines)
{
    std::string s;
    for (const char* l : lines)
        s += std::string(l) + "\r\n";
    return s;
}
} // namespace

TEST(LevelLinks, DownAndUpLinkLinesPerSide)
{
    // Indexed by side - 1. A down link starts with a corner at height 0 and goes over two stair
    // pieces, the second 512 further on and 256 lower, to a corner, jamb and door on a floor 512
    // below. The door hangs 115 above that floor: -512 + 115 = -397.
    const std::string down[4] = {
        with_crlf({"reference \"in_dae_hall_l_corner\" 1 <0 0 0> <4608 512 0>",
                   "reference \"in_dae_hall_l_stairs_01\" 1 <0 0 90> <4096 512 0>",
                   "reference \"in_dae_hall_l_stairs_01\" 1 <0 0 90> <3584 512 -256>",
                   "reference \"in_dae_hall_l_corner\" 1 <0 0 270> <3072 512 -512>",
                   "reference \"in_dae_doorjamb_01\" 1 <0 0 0> <3072 256 -512>",
                   "tel_door_ref \"in_dae_door_01\" 1 <0 0 0> <2960 256 -397> <0 0 180> <3072 0 128> \"Below\""}),
        with_crlf({"reference \"in_dae_hall_l_corner\" 1 <0 0 90> <5632 -4608 0>",
                   "reference \"in_dae_hall_l_stairs_01\" 1 <0 0 180> <5632 -4096 0>",
                   "reference \"in_dae_hall_l_stairs_01\" 1 <0 0 180> <5632 -3584 -256>",
                   "reference \"in_dae_hall_l_corner\" 1 <0 0 0> <5632 -3072 -512>",
                   "reference \"in_dae_doorjamb_01\" 1 <0 0 270> <5376 -3072 -512>",
                   "tel_door_ref \"in_dae_door_01\" 1 <0 0 90> <5376 -2960 -397> <0 0 270> <5120 -3072 128> \"Below\""}),
        with_crlf({"reference \"in_dae_hall_l_corner\" 1 <0 0 180> <512 -5632 0>",
                   "reference \"in_dae_hall_l_stairs_01\" 1 <0 0 270> <1024 -5632 0>",
                   "reference \"in_dae_hall_l_stairs_01\" 1 <0 0 270> <1536 -5632 -256>",
                   "reference \"in_dae_hall_l_corner\" 1 <0 0 90> <2048 -5632 -512>",
                   "reference \"in_dae_doorjamb_01\" 1 <0 0 0> <2048 -5376 -512>",
                   "tel_door_ref \"in_dae_door_01\" 1 <0 0 180> <2160 -5372 -397> <0 0 0> <2048 -5120 128> \"Below\""}),
        with_crlf({"reference \"in_dae_hall_l_corner\" 1 <0 0 270> <-512 -512 0>",
                   "reference \"in_dae_hall_l_stairs_01\" 1 <0 0 0> <-512 -1024 0>",
                   "reference \"in_dae_hall_l_stairs_01\" 1 <0 0 0> <-512 -1536 -256>",
                   "reference \"in_dae_hall_l_corner\" 1 <0 0 180> <-512 -2048 -512>",
                   "reference \"in_dae_doorjamb_01\" 1 <0 0 90> <-256 -2032 -512>",
                   "tel_door_ref \"in_dae_door_01\" 1 <0 0 270> <-256 -2144 -397> <0 0 90> <0 -2048 128> \"Below\""}),
    };
    // An up link has no stairs, just a jamb at height 0 and a door at 115. The two tables fit
    // together: on side 1 this door arrives at <3072 448 -416>, 96 above the down link's lower
    // corner, and the down door arrives at <3072 0 128>, 256 south of this jamb.
    const std::string up[4] = {
        with_crlf({"reference \"in_dae_doorjamb_01\" 1 <0 0 0> <3072 256 0>",
                   "tel_door_ref \"in_dae_door_01\" 1 <0 0 0> <2960 272 115> <0 0 0> <3072 448 -416> \"Above\""}),
        with_crlf({"reference \"in_dae_doorjamb_01\" 1 <0 0 90> <5376 -3072 0>",
                   "tel_door_ref \"in_dae_door_01\" 1 <0 0 90> <5392 -2960 115> <0 0 90> <5568 -3072 -416> \"Above\""}),
        with_crlf({"reference \"in_dae_doorjamb_01\" 1 <0 0 180> <2048 -5376 0>",
                   "tel_door_ref \"in_dae_door_01\" 1 <0 0 180> <2160 -5392 115> <0 0 180> <2048 -5552 -416> \"Above\""}),
        with_crlf({"reference \"in_dae_doorjamb_01\" 1 <0 0 90> <-256 -2048 0>",
                   "tel_door_ref \"in_dae_door_01\" 1 <0 0 270> <-272 -2160 115> <0 0 270> <-480 -2048 -416> \"Above\""}),
    };
    std::ostringstream out, err;
    core::Run run(vorrin4::Vorrin4Style{}, core::Environment{".", [] { return 0u; }, &out, &err});
    for (int side = 1; side <= 4; ++side) {
        // Creating the file again empties text(), so that each comparison sees a single link. With
        // /dev/null as the target nothing is left on disk.
        static_cast<void>(run.cell.file.create("/dev/null"));
        vorrin4::pieces().write_down_link(run, side, "Below");
        EXPECT_EQ(run.cell.file.text(), down[side - 1]) << side;
        static_cast<void>(run.cell.file.create("/dev/null"));
        vorrin4::pieces().write_up_link(run, side, "Above");
        EXPECT_EQ(run.cell.file.text(), up[side - 1]) << side;
    }
}

namespace {

struct Door {
    std::string cell; // the cell it stands in
    std::string dest; // the cell it leads to
    std::string id;
};

// The cell name of a cell text file is its converter line's last argument.
std::vector<Door> doors_of_run(const RunFolder& f, std::set<std::string>& cells)
{
    std::vector<Door> doors;
    for (const auto& [file, cell, lines] : f.cells()) {
        // Destinations are looked up in this set, so cells without doors belong in it as well.
        cells.insert(cell);
        for (const std::string& l : lines)
            if (l.rfind("tel_door_ref ", 0) == 0) {
                // The line ends with the quoted destination, so its last character is the closing
                // quote, and searching backwards from the one before it finds the opening quote.
                // The id begins at 14, the length of tel_door_ref, a space and a quote.
                const std::size_t dest_end = l.size() - 1;
                const std::size_t dest_start = l.rfind('"', dest_end - 1) + 1;
                doors.push_back({cell, l.substr(dest_start, dest_end - dest_start), l.substr(14, l.find('"', 14) - 14)});
                // Bounds the line length without the destination name. The down door of side 1
                // above has 86 characters, so without the 5 of Below it counts 81. This has to be
                // an EXPECT, as ASSERT needs a function that returns void.
                EXPECT_LE(l.size() - (dest_end - dest_start), 93u + 0) << l;
            }
    }
    return doors;
}

} // namespace

TEST_F(RunFolder, EveryDoorLeadsToACellOfTheRunAndBack)
{
    for (const char* levels : {"1", "3"}) {
        ASSERT_EQ(run({"dun", "3", "Ruin", "-l", levels}), 0);
        std::set<std::string> cells;
        const auto doors = doors_of_run(*this, cells);
        // Pairs of cell and destination. The second loop asks for at least one door the other way,
        // not for equal numbers, so two doors from one cell to another are answered by one door
        // back.
        std::multiset<std::pair<std::string, std::string>> ways;
        for (const Door& d : doors) {
            EXPECT_TRUE(cells.count(d.dest)) << d.cell << " -> " << d.dest;
            ways.insert({d.cell, d.dest});
        }
        for (const Door& d : doors) {
            EXPECT_TRUE(ways.count({d.dest, d.cell})) << "no door back from " << d.dest << " to " << d.cell;
        }
        // Without doors both loops above check nothing, so the run with three levels must have
        // some. A run with one level may have none.
        if (std::string(levels) == "3") {
            EXPECT_FALSE(doors.empty());
        }
    }
}
