// The cell builder: order of draws, exits, level link squares and lines,
// pillars, and the layout that spares the level link squares.

#include "core/shapes.h"
#include "pieces_fixture.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

using namespace pieces_test;
using namespace sarnow1;

namespace {

namespace fs = std::filesystem;

// Checks both halves of the queue: enqueue_pillars drops corners already present, and put_pillars
// reverses what is left.
TEST(Pillars, SharedCornersQueuedOnceAndWrittenLastFirst)
{
    Cell cell;
    enqueue_pillars(cell.run, 4, 6);
    enqueue_pillars(cell.run, 5, 6); // shares two corners
    // Queues the first square again; all four of its corners are known, so nothing may be added.
    enqueue_pillars(cell.run, 4, 6);
    // Four corners of (4, 6), then the two new ones of (5, 6). Its other two, at x = 4608, are
    // already there.
    const std::vector<SarnowState::Pillar> expected = {{3584, -6656}, {4608, -6656}, {3584, -5632},
                                                       {4608, -5632}, {5632, -6656}, {5632, -5632}};
    EXPECT_EQ(state(cell.run).pillars, expected);
    put_pillars(cell.run);
    Lines lines;
    for (auto p = expected.rbegin(); p != expected.rend(); ++p)
        lines.push_back(ref("in_dwe_pillar00_exp", "1", 0, p->x, p->y, 0));
    EXPECT_EQ(cell.lines(), lines);
}

// A coordinate is rnd(9) + 1, so it lies between 1 and 9. In the first case 3 and 4 give (4, 5),
// the same square as the link above, so 2 and 2 are drawn and give (3, 3). Outside cell (0, 0) a
// further rnd(3) keeps the square on 0, while the 2 of the third case drops it, recorded as -1,
// -1.
TEST(LevelLinkSquare, RedrawnUntilItDiffersFromTheLevelAbove)
{
    const struct {
        const char* what;
        int m_x, m_y;
        Draws values;
        int new_dx, new_dy;
        Draws ranges;
    } cases[] = {
        {"drawn again once", 1, 0, {3, 4, 2, 2, 0}, 3, 3, {9, 9, 9, 9, 3}},
        {"kept 1 in 3 off the centre cell", 0, -1, {0, 0, 0}, 1, 1, {9, 9, 3}},
        {"dropped 2 in 3 off the centre cell", 2, 2, {0, 0, 2}, -1, -1, {9, 9, 3}},
        {"always kept in the centre cell", 0, 0, {8, 8}, 9, 9, {9, 9}},
    };
    for (const auto& c : cases) {
        Cell cell;
        // Sets three levels with level 2 being built, then the up link square (7, 7) and the down
        // link square (4, 5). The draw must move (4, 5) into last_dx and last_dy before choosing
        // the new square.
        cell.levels(3, 2, 7, 7, 4, 5);
        cell.script(c.values);
        core::draw_link_squares(cell.run, c.m_x, c.m_y);
        const core::LinkSquares& s = cell.run.link_squares;
        EXPECT_EQ(s.last_dx, 4) << c.what;
        EXPECT_EQ(s.last_dy, 5) << c.what;
        EXPECT_EQ(s.new_dx, c.new_dx) << c.what;
        EXPECT_EQ(s.new_dy, c.new_dy) << c.what;
        // The ranges show which rolls were made: one more pair of 9s for a redraw, and no 3 in the
        // centre cell.
        EXPECT_EQ(cell.ranges, c.ranges) << c.what;
    }
}

TEST(LevelLinks, UpDoorUnderTheCeilingDownDoorInTheFloor)
{
    Cell cell;
    // The offset is added to the level in the door's cell name: from level 2 the up door leads to
    // 1 + 4 = 5 and the down door to 3 + 4 = 7.
    cell.run.options.lev_offset = 4;
    cell.levels(3, 2, 2, 3, 9, 9);
    // One roll per door gives the arrival rotation in quarter turns: 1 becomes 90 for the up door
    // and 3 becomes 270 for the down door.
    cell.script({1, 3});
    core::write_trapdoors(cell.run, 0, -1, trapdoors);
    EXPECT_EQ(cell.lines(),
              (Lines{"tel_door_ref \"door_dwrv_loadup00\" 1 <0 180 0> <2048 -3072 240> <0 0 90> <2048 -3072 128> "
                     "\"Hall, Level 5, (0, -1)\"",
                     "reference \"in_dwe_pill_bk00\" 2 <0 180 0> <2048 -3072 912>",
                     ref("in_dwe_pillar00_exp", "1", 0, 2048, -3072, 752),
                     ref("dwe_pulse_Bamz", "1", 0, 2048, -3072, 128),
                     "tel_door_ref \"door_dwrv_loaddown00\" 1 <0 0 0> <9216 -9216 8> <0 0 270> <9216 -9216 160> "
                     "\"Hall, Level 7, (0, -1)\"",
                     ref("dwe_pulse_Bamz", "1", 0, 9216, -9216, 129)}));
}

// An up link writes four lines (door, block, pillar, light) and a down link two (door, light).
// Under -c both lose their light, which leaves 3 + 1 = 4.
TEST(LevelLinks, OnlyWhereALinkExistsAndNoLightsUnderNoClutter)
{
    const struct {
        const char* what;
        int level, up_x, down_x;
        bool no_clutter;
        std::size_t lines;
    } cases[] = {
        {"first level: no up link", 1, 2, 9, false, 2},
        {"last level: no down link", 3, 2, 9, false, 4},
        {"no up link after a dropped down link", 2, -1, 9, false, 2},
        {"no down link when dropped", 2, 2, -1, false, 4},
        {"-c", 2, 2, 9, true, 4},
    };
    for (const auto& c : cases) {
        Cell cell;
        cell.run.options.no_clutter = c.no_clutter;
        // The same number serves as x and y, so the squares lie on the diagonal, and -1 stands for
        // a dropped link.
        cell.levels(3, c.level, c.up_x, c.up_x, c.down_x, c.down_x);
        cell.script({0, 0});
        core::write_trapdoors(cell.run, 0, 0, trapdoors);
        EXPECT_EQ(cell.lines().size(), c.lines) << c.what;
        // Each door that is written costs one roll for its arrival rotation, so the number of
        // rolls must equal the number of doors. The bounds on the level exclude the up link of
        // level 1 and the down link of level 3.
        const std::size_t doors = (c.level > 1 && c.up_x != -1) + (c.level < 3 && c.down_x != -1);
        EXPECT_EQ(cell.ranges.size(), doors) << c.what;
        if (c.no_clutter) {
            EXPECT_EQ(cell.run.cell.file.text().find("dwe_pulse_Bamz"), std::string::npos);
        }
    }
}

// A cell built in a folder of its own, its first draws scripted and the rest
// from an RC4 stream.
struct BuiltCell : Cell {
    // The process id keeps test processes running side by side apart. Two of these objects alive
    // in one process would share the folder, and the first to go would delete it.
    fs::path dir = fs::temp_directory_path() / ("sarnow1_cell_" + std::to_string(::getpid()));
    // Owned here because the scripted source is handed a plain pointer to it; it must outlive
    // every draw made through that source.
    std::unique_ptr<common::ByteSource> fallback;

    BuiltCell()
    {
        fs::create_directories(dir);
        run.env.dir = dir;
    }
    ~BuiltCell() { fs::remove_all(dir); }

    void build(int m_x, int m_y, Draws first, std::uint32_t key = 1)
    {
        // The key is split low byte first by shifts, so the stream does not depend on the byte
        // order of the machine: 329 becomes 73, 1, 0, 0.
        const std::uint8_t k[4] = {static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
                                   static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 24)};
        fallback = std::make_unique<common::ThrashBytes>(k, 4);
        // The scripted values are used up first and the keyed stream supplies the rest, so a test
        // fixes only the opening draws and still gets the same cell on each run.
        use(std::make_unique<common::ScriptedBytes>(std::move(first), fallback.get()));
        style.build_cell(run, m_x, m_y);
        // The cell waits under a temporary name until a run has written all its
        // files; here the cell is all there is.
        EXPECT_TRUE(run.finished.rename_all());
    }
    Lines file_lines(const std::string& name) const
    {
        // Binary mode keeps line ends as they were written, so the comparison sees the exact
        // bytes.
        std::ifstream in(dir / name, std::ios::binary);
        return split({std::istreambuf_iterator<char>(in), {}});
    }
};

Draws repeat(Draws d, int times)
{
    Draws r;
    for (int i = 0; i < times; ++i)
        r.insert(r.end(), d.begin(), d.end());
    return r;
}
Draws operator+(Draws a, const Draws& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(BuildCell, SingleCellDrawsStartPointCapsThenRooms)
{
    BuiltCell cell;
    cell.run.options.dungeon_size = 1;
    // Caps without chances: no creature, no lights, no side clutter.
    cell.build(0, 0, Draws{2} + repeat({0, 1, 1, 0, 0}, 4) + repeat({0}, 6));
    // 27 is 1 draw for the start point, 4 caps of 5 draws and 6 draws of rnd(5).
    const Draws prefix(cell.ranges.begin(), cell.ranges.begin() + 27);
    EXPECT_EQ(prefix, Draws{4} + repeat({12, 3, 3, 6, 6}, 4) + repeat({5}, 6));
    EXPECT_EQ(cell.ranges[27], 9u); // growth
    EXPECT_EQ(cell.run.cell.layout.start_point, 2);

    const Lines lines = cell.file_lines("0000.txt");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], ref("northmarker", "1", 0, 0, 0, 0));
    EXPECT_EQ(lines[1], "");
    // North cap: two floors, its end wall and bulb on the north side.
    EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 6),
              (Lines{ref("in_dwe_corr2_00_exp", "1", 0, 5120, 1536, 0), ref("in_dwe_corr2_00_exp", "1", 0, 5120, 1024, 0),
                     ref("in_dwe_end00_exp", "1.01", 0, 5120, 1488, 0),
                     ref("light_dwe_bulb00", "1", 270, 5120, 1504, 240)}));
}

// In a dungeon of size 2, cell (1, 1) has neighbours only at (1, 0) and (0, 1). The exits are
// handled north, east, south, west, so the jamb draws follow the first and the fourth straight or
// cap.
TEST(BuildCell, ExitsTowardNeighboursThenTheLevelLinkSquareThenRooms)
{
    BuiltCell cell;
    cell.run.options.dungeon_size = 2;
    cell.run.options.num_levels = 2;
    cell.run.cell.level = 1;
    // A cap makes the same five draws as a straight piece, so one list serves both. The three
    // zeroes for the jamb leave out its lights, which need a nonzero rnd(2).
    const Draws straight = {0, 1, 1, 0, 0}, jamb = {0, 0, 0};
    // Cell (1, 1): neighbours north and west only.
    cell.build(1, 1, Draws{0} + straight + jamb + straight + straight + straight + jamb + Draws{6, 2, 0} +
                         repeat({0}, 6));
    const Draws expected = Draws{4} + Draws{12, 3, 3, 6, 6, 2, 2, 2} + Draws{12, 3, 3, 6, 6} +
                           Draws{12, 3, 3, 6, 6} + Draws{12, 3, 3, 6, 6, 2, 2, 2} + Draws{9, 9, 3} +
                           repeat({5}, 6);
    // Guards the iterator arithmetic below, which would run past the end of a shorter list.
    ASSERT_GT(cell.ranges.size(), expected.size());
    EXPECT_EQ(Draws(cell.ranges.begin(), cell.ranges.begin() + static_cast<long>(expected.size())), expected);
    // The scripted 6 and 2 become 7 and 3, and the 0 after them keeps the link, since this is not
    // the centre cell.
    EXPECT_EQ(cell.run.link_squares.new_dx, 7);
    EXPECT_EQ(cell.run.link_squares.new_dy, 3);

    Lines doors;
    // Reduces each door line to its id, scale and rotation plus the cell name. The backward search
    // starts at size - 2 to step over the closing quote and so finds the opening one.
    for (const std::string& l : cell.file_lines("0101000.txt"))
        if (l.rfind("tel_door_ref", 0) == 0)
            doors.push_back(l.substr(0, l.find('>') + 1) + " " + l.substr(l.rfind('"', l.size() - 2)));
    EXPECT_EQ(doors, (Lines{"tel_door_ref \"door_dwrv_load00\" 1 <0 0 0> \"Hall, Level 1, (1, 0)\"",
                            "tel_door_ref \"door_dwrv_load00\" 1 <0 0 270> \"Hall, Level 1, (0, 1)\"",
                            "tel_door_ref \"door_dwrv_loaddown00\" 1 <0 0 0> \"Hall, Level 2, (1, 1)\""}));
}

// The pillars of a cell: the corners of every room square but the concave
// corners, each once, in the reverse order of the squares.
Lines expected_pillars(const core::Layout& l)
{
    std::vector<SarnowState::Pillar> queue;
    // Columns outside, rows inside: the order matters, because the queue is compared line by line
    // after being reversed.
    for (int x = 0; x < 11; ++x)
        for (int y = 0; y < 11; ++y) {
            // Skips corridor squares, whose maze value is positive, and squares that belong to no
            // room.
            if (l.maze[x][y] > 0 || l.rooms[x][y] == 0)
                continue;
            // A room door is tested first because it gets the entry piece, which queues pillars
            // whatever shape its flags would give.
            if (!core::is_room_door(l, x, y) &&
                core::room_place(core::room_flags(l, x, y)).shape == core::RoomShape::concave_corner)
                continue;
            // Same order of corners as in enqueue_pillars; another order would give the same set
            // but different lines.
            for (auto [dx, dy] : {std::pair{-512, -512}, {512, -512}, {-512, 512}, {512, 512}}) {
                const SarnowState::Pillar p{1024 * x + dx, -1024 * y + dy};
                if (std::find(queue.begin(), queue.end(), p) == queue.end())
                    queue.push_back(p);
            }
        }
    Lines lines;
    for (auto p = queue.rbegin(); p != queue.rend(); ++p)
        lines.push_back(ref("in_dwe_pillar00_exp", "1", 0, p->x, p->y, 0));
    return lines;
}

TEST(BuildCell, LinksAndPillarsComeLastAndLinkSquaresAndExitsStayJoined)
{
    // Streams 1 to 30, and streams in which growth and one sweep leave the
    // up link square (329, 428, 2722) or the down link square (1682, 2527)
    // empty and shut in.
    std::vector<std::uint32_t> keys = {329, 428, 1682, 2527, 2722};
    for (std::uint32_t key = 1; key <= 30; ++key)
        keys.push_back(key);
    for (std::uint32_t key : keys) {
        // One object serves all three levels, so the down link square of one level is carried on
        // as the up link square of the next.
        BuiltCell cell;
        cell.run.options.dungeon_size = 1;
        cell.run.options.num_levels = 3;
        for (int level = 1; level <= 3; ++level) {
            cell.run.cell.level = level;
            // Multiplying by 3 gives each pair of key and level its own stream: key 1 uses 4, 5
            // and 6, key 2 uses 7, 8 and 9.
            cell.build(0, 0, {}, key * 3 + static_cast<std::uint32_t>(level));
            const core::Layout& l = cell.run.cell.layout;
            // Cell (0, 0) always keeps its link, so neither square needs a check for -1 on the
            // levels tested below.
            const core::LinkSquares& s = cell.run.link_squares;
            // The level digit in the file name counts from zero, so level 1 is in 0000000.txt.
            Lines lines = cell.file_lines("000000" + std::to_string(level - 1) + ".txt");
            const Lines pillars = expected_pillars(l);
            ASSERT_GE(lines.size(), pillars.size());
            EXPECT_EQ(Lines(lines.end() - static_cast<long>(pillars.size()), lines.end()), pillars);
            // With the pillars cut off, the end of the list is the down link, which the next
            // checks read from the back.
            lines.resize(lines.size() - pillars.size());
            // Before the pillars: the down link (door and light) of every
            // level but the last.
            if (level < 3) {
                ASSERT_GE(lines.size(), 2u);
                EXPECT_EQ(lines.back(), ref("dwe_pulse_Bamz", "1", 0, 1024 * s.new_dx, -1024 * s.new_dy, 129));
                EXPECT_EQ(lines[lines.size() - 2].rfind("tel_door_ref \"door_dwrv_loaddown00\"", 0), 0u);
            }
            // The link squares hold a corridor or a room square, also where
            // they are dead ends.
            if (level > 1) {
                EXPECT_FALSE(l.is_empty(s.last_dx, s.last_dy)) << key << " up " << level;
            }
            if (level < 3) {
                EXPECT_FALSE(l.is_empty(s.new_dx, s.new_dy)) << key << " down " << level;
            }
            // The square inside every exit leads on into the maze.
            const struct {
                int x, y, toward_exit;
            } inner[] = {{1, 5, core::west}, {9, 5, core::east}, {5, 9, core::south}, {5, 1, core::north}};
            for (const auto& i : inner) {
                // Clears the bit that points at the exit; something must remain. At (1, 5) a mask
                // of 3, east and west, leaves 1 and passes, while 2 alone leaves 0 and is a dead
                // end.
                EXPECT_NE(l.maze[i.x][i.y] & ~i.toward_exit, 0) << key << " exit " << i.x << "," << i.y;
            }
        }
    }
}

} // namespace
