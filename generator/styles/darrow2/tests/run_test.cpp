// Whole darrow2 runs in-process: messages, ini file, and the dungeons they
// write (doors, trapdoors, ids, options).
#include "fixture.h"

#include "platform_testing/full_folder.h"

#include <map>
#include <set>
#include <sstream>

using namespace darrow2_test;

namespace {

// These runs have no ini file, so this text opens the error stream although the run succeeds.
const std::string missing_ini = "parse_ini: missing darrow.ini file - using defaults\n"
                                "warning: error parsing darrow.ini file\n";

// One line of a cell text file.
struct Placement {
    bool door = false;
    std::string id;
    // The third angle of the object itself. The arrival rotation of a door line is read but not
    // kept.
    int rot = 0;
    int x = 0, y = 0, z = 0;
    int dest_x = 0, dest_y = 0, dest_z = 0;
    std::string dest;
    // Set for door lines. The two quotes around the cell name are counted, the name between them
    // is not.
    std::size_t length_without_dest = 0;
};

bool read_triple(std::istringstream& in, int& a, int& b, int& c)
{
    char open = 0, close = 0;
    // The stream is tested first; extraction skips the blanks between triples, so calls can follow
    // one another.
    return static_cast<bool>(in >> open >> a >> b >> c >> close) && open == '<' && close == '>';
}

Placement parse(const std::string& line)
{
    Placement p;
    std::istringstream in(line);
    std::string keyword, scale;
    in >> keyword;
    p.door = keyword == "tel_door_ref";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so does not compile in
    // a function that returns one.
    EXPECT_TRUE(p.door || keyword == "reference") << line;
    const std::size_t id_start = line.find('"') + 1;
    const std::size_t id_end = line.find('"', id_start);
    p.id = line.substr(id_start, id_end - id_start);
    // Reading goes on behind the closing quote of the id. The scale is taken as text, as it may be
    // 1 or a fraction, and is not checked.
    in.seekg(static_cast<std::streamoff>(id_end + 1));
    in >> scale;
    int r1, r2;
    EXPECT_TRUE(read_triple(in, r1, r2, p.rot) && read_triple(in, p.x, p.y, p.z)) << line;
    if (p.door) {
        int d1, d2, d3;
        EXPECT_TRUE(read_triple(in, d1, d2, d3) && read_triple(in, p.dest_x, p.dest_y, p.dest_z)) << line;
        // Searching from the stream's position finds the quote that opens the cell name, not those
        // of the id. The name ends before the last character of the line, its closing quote.
        const std::size_t dest_start = line.find('"', static_cast<std::size_t>(in.tellg())) + 1;
        p.dest = line.substr(dest_start, line.size() - 1 - dest_start);
        p.length_without_dest = line.size() - p.dest.size();
    }
    return p;
}

struct CellFile {
    std::string file;
    std::vector<Placement> placements;
};

// The cells of a run by cell name, read through the converter lines of the
// batch file.
std::map<std::string, CellFile> cells_of_run(const RunFolder& f)
{
    std::map<std::string, CellFile> cells;
    for (const auto& [file, name, lines] : f.cells()) {
        // Two cells of the same name would share one entry; a test that counts the entries notices
        // that.
        CellFile& cell = cells[name];
        cell.file = file;
        EXPECT_GE(lines.size(), 2u) << file;
        if (lines.size() < 2)
            continue;
        EXPECT_EQ(lines[0], "reference \"northmarker\" 1 <0 0 0> <0 0 0>") << file;
        EXPECT_EQ(lines[1], "") << file;
        // The first two lines are the north marker and the blank line checked above, which parse
        // cannot take.
        for (std::size_t i = 2; i < lines.size(); ++i)
            cell.placements.push_back(parse(lines[i]));
    }
    return cells;
}

// "Ruin, Level 3, (-1, 0)" -> the same cell on another level.
std::string on_level(const std::string& name, int level)
{
    // The 6 is the length of the text searched for. The comma is looked for from the number
    // onwards, since the dungeon name is followed by a comma of its own. The name must hold a
    // level, which names of one-level runs do not.
    const std::size_t start = name.find("Level ") + 6;
    const std::size_t end = name.find(',', start);
    return name.substr(0, start) + std::to_string(level) + name.substr(end);
}
int level_of(const std::string& name)
{
    return std::stoi(name.substr(name.find("Level ") + 6));
}

// The grid square that a world position lies on.
core::Square square_of(int x, int y)
{
    // Division cuts towards zero, so half a square is added on the positive side and subtracted on
    // the negative: -2055 becomes -2311 / 512 = -4.
    auto nearest = [](int v) { return (v >= 0 ? v + 256 : v - 256) / 512; };
    // The grid's y grows downwards while the world's y falls, hence the minus: world y -2055 lies
    // on grid row 4.
    return {nearest(x), -nearest(y)};
}

// Together with the two sets below, this is each id a run on default lists may write; an id
// outside them fails the test. A new piece, rug or lamp has to be added here.
const std::set<std::string> part_ids = {
    "In_OM_4way_01", "In_OM_hall_02", "In_OM_corner_01", "In_OM_3way_01", "In_OM_end", "In_OM_doorjam_03",
    "In_DB_door_oval_02", "In_OM_column01", "in_h_trapdoor_01", "Ex_MH_sewer_trapdoor_01",
    "light_de_lamp_01_177", "light_de_lamp_06_256", "light_de_lamp_02_blue_128", "light_de_lamp_03_256",
    "light_de_lamp_04_128", "furn_de_rug_01", "furn_de_rug_02", "furn_de_rug_big_01", "furn_de_rug_big_02",
    "furn_de_rug_big_03", "furn_de_rug_big_04", "furn_de_rug_big_05", "furn_de_rug_big_06",
    "furn_de_rug_big_07", "furn_de_rug_big_08", "furn_de_rug_big_09", "light_com_candle_04",
    "light_com_candle_06", "light_com_candle_07", "light_com_candle_11", "light_com_candle_13",
};
// Must match the default creature list. An id that the list repeats is needed just once here.
const std::set<std::string> monsters = {"in_dae_all_lev+0", "in_goblins", "in_dae_all_lev+2",
                                        "in_tomb_all_lev+0", "in_tomb_all_lev_trib", "db_assassins"};
const std::set<std::string> containers = {"crate_01_random_pos", "com_sack_02_pos", "com_sack_02_thief",
                                          "com_sack_02_Ingred", "chest_small_02_misc01"};

bool is_rug(const std::string& id)
{
    // With start position 0, rfind compares at the beginning of the id and nowhere else.
    return id.rfind("furn_de_rug", 0) == 0;
}

} // namespace

TEST_F(RunFolder, MessagesOfDarrow2)
{
    ASSERT_EQ(run({"out", "1", "Ruin"}), 0);
    EXPECT_EQ(err.str(), missing_ini);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(read("try.bat"), "ressly4 out000_000.txt out000_000.esp \"Ruin, (0, 0)\"\r\n"
                               "mendle list.txt out.esp\r\n");
    EXPECT_EQ(read("list.txt"), "out000_000.esp\r\n");

    // Not even a program name.
    for (const auto& f : files())
        fs::remove(dir / f);
    // Called directly with an empty argument list, so not even the first argument is there; the
    // run has to stop with 20.
    EXPECT_EQ(core::generator_main(darrow2::Darrow2Style{}, {}, core::Environment{dir, [] { return 0u; }, &out, &err}), 20);

    // The joiner line is the one write that fails on a disk that is full
    // once the cells are written: the cell lines of a size-3 run with a
    // 113-character cell name end just before the stream's buffer of 4096
    // bytes is full.
    platform_testing::FullFolder full;
    // The checks above have run by then; what is skipped is the part with the full disk.
    if (!full.mounted())
        GTEST_SKIP() << "a small file system of its own needs root";
    clear();
    // A trial run in the ordinary folder, to learn how much room the cells take. The second run
    // has the same arguments and clock value, so its cells need the same space.
    ASSERT_EQ(run({"out", "3", std::string(113, 'c')}), 0);
    std::size_t cell_pages = 0;
    // The batch file and the list are left out of the sum, so that no room is kept for them. Pages
    // are added up file by file, because a part-filled page is not shared between files.
    for (const std::string& name : files())
        if (name.rfind("out", 0) == 0)
            cell_pages += platform_testing::FullFolder::pages_of(read(name).size());
    const fs::path own_dir = dir;
    // Up to the line that puts dir back there are only EXPECTs, which do not leave the test early,
    // so the fixture gets its own folder back even when one of them fails.
    dir = full.dir;
    full.leave_free(cell_pages);
    EXPECT_EQ(run({"out", "3", std::string(113, 'c')}), 20);
    // 28 is ENOSPC on Linux, no space left on the device.
    EXPECT_EQ(err.str(), missing_ini + "error writing last line to bat file\nerrno is: 28\n");
    // A failed run takes its files with it, the finished cells included.
    EXPECT_TRUE(files().empty());
    dir = own_dir;
}

TEST_F(RunFolder, LevelsGetOlderStemsWithEightDigitLevelNumbers)
{
    ASSERT_EQ(run({"dun", "1", "Ruin", "-l", "2", "-sl", "5"}), 0);
    // -sl 5 numbers the two levels 5 and 6. The level follows the cell coordinates in the stem.
    EXPECT_EQ(split_lines(read("list.txt")),
              (std::vector<std::string>{"dun000_000_00000005.esp", "dun000_000_00000006.esp"}));
}

// Nothing lives on a trapdoor square; nothing lies on the down one.
template <class Placements>
void expect_link_squares_bare(const std::string& name, const Placements& placements,
                              const std::set<std::pair<int, int>>& link_squares,
                              const std::set<std::pair<int, int>>& down_squares)
{
    for (const auto& p : placements) {
        const core::Square s = square_of(p.x, p.y);
        // Rugs and crates are shifted a little from the middle of their square, while the sets
        // hold trapdoor positions, which are exact middles. Going through the square brings both
        // to the same point: a crate at (1528, -2043) counts as (1536, -2048).
        const std::pair<int, int> centre{512 * s.x, -512 * s.y};
        if (monsters.count(p.id)) {
            EXPECT_FALSE(link_squares.count(centre)) << name << " " << p.id;
        }
        // The up link square is left out on purpose: rugs and crates may lie there.
        if (is_rug(p.id) || containers.count(p.id)) {
            EXPECT_FALSE(down_squares.count(centre)) << name << " " << p.id;
        }
    }
}

TEST_F(RunFolder, EveryDoorAndTrapdoorLeadsToACellOfTheRunAndBack)
{
    for (const std::uint32_t clock : {1u, 2u, 3u}) {
        clock_value = clock;
        ASSERT_EQ(run({"dun", "3", "Ruin", "-l", "4"}), 0);
        EXPECT_EQ(out.str(), ""); // every room square has a listed shape
        const auto cells = cells_of_run(*this);
        // Size 3 gives cells -2 to 2 both ways, 5 * 5 = 25 on each of the 4 levels.
        ASSERT_EQ(cells.size(), 25u * 4u);
        std::size_t trapdoors = 0;
        for (const auto& [name, cell] : cells) {
            const int level = level_of(name);
            bool down_seen = false;
            std::set<std::pair<int, int>> link_squares, down_squares;
            for (std::size_t i = 0; i < cell.placements.size(); ++i) {
                const Placement& p = cell.placements[i];
                EXPECT_TRUE(part_ids.count(p.id) || monsters.count(p.id) || containers.count(p.id)) << p.id;
                if (!p.door)
                    continue;
                // Has to stop the test here, as cells.at would throw for an unknown name.
                ASSERT_TRUE(cells.count(p.dest)) << name << " -> " << p.dest;
                const auto& back = cells.at(p.dest).placements;
                // INT32_MIN as x means that any position will do. Load doors stand at different
                // exits of the two cells, whereas a trapdoor and its partner share x and y.
                auto leads_back = [&](const char* id, int x, int y) {
                    return std::any_of(back.begin(), back.end(), [&](const Placement& q) {
                        return q.door && q.id == id && q.dest == name && (x == INT32_MIN || (q.x == x && q.y == y));
                    });
                };
                if (p.id == "In_DB_door_oval_02") {
                    EXPECT_EQ(level_of(p.dest), level);
                    EXPECT_TRUE(leads_back("In_DB_door_oval_02", INT32_MIN, 0)) << name << " -> " << p.dest;
                    // The longest load door is the one at x -1, with <-760 -2644 102> and two
                    // rotations of 270: 92 characters with an empty name.
                    EXPECT_LE(p.length_without_dest, 92u);
                    continue;
                }
                ++trapdoors;
                EXPECT_LE(p.length_without_dest, 92u);
                // The player arrives on the same square of the other level, straight above or
                // below.
                EXPECT_EQ(p.dest_x, p.x);
                EXPECT_EQ(p.dest_y, p.y);
                EXPECT_EQ(p.dest_z, 96);
                EXPECT_EQ(p.rot, 0);
                link_squares.insert({p.x, p.y});
                if (p.id == "Ex_MH_sewer_trapdoor_01") {
                    down_seen = true;
                    down_squares.insert({p.x, p.y});
                    EXPECT_EQ(p.z, 0);
                    EXPECT_EQ(p.dest, on_level(name, level + 1));
                    EXPECT_TRUE(leads_back("in_h_trapdoor_01", p.x, p.y)) << name;
                } else {
                    ASSERT_EQ(p.id, "in_h_trapdoor_01");
                    EXPECT_EQ(p.z, 256);
                    EXPECT_EQ(p.dest, on_level(name, level - 1));
                    EXPECT_TRUE(leads_back("Ex_MH_sewer_trapdoor_01", p.x, p.y)) << name;
                    // i is unsigned, so i - 1 would wrap around if the trapdoor were the first
                    // placement.
                    ASSERT_GT(i, 0u);
                    const Placement& column = cell.placements[i - 1];
                    EXPECT_EQ(column.id, "In_OM_column01");
                    // The up trapdoor sits on the column, which must be written directly before it
                    // and at the same point.
                    EXPECT_EQ(std::tie(column.x, column.y, column.z), std::tie(p.x, p.y, p.z));
                }
            }
            // The centre cell leads down from every level but the last.
            if (name.find("(0, 0)") != std::string::npos) {
                // Other cells may lose their down link to a draw, so nothing is asked of them
                // here.
                EXPECT_EQ(down_seen, level < 4) << name;
            }
            // After the loop, since monsters and rugs are written before the trapdoors and the
            // sets are complete only now.
            expect_link_squares_bare(name, cell.placements, link_squares, down_squares);
        }
        EXPECT_GT(trapdoors, 0u);
    }
}

TEST_F(RunFolder, OneLevelHasNoTrapdoors)
{
    ASSERT_EQ(run({"dun", "3", "Ruin"}), 0);
    for (const auto& [name, cell] : cells_of_run(*this))
        for (const Placement& p : cell.placements)
            EXPECT_TRUE(p.id == "In_DB_door_oval_02" || !p.door) << name << " " << p.id;
}

TEST_F(RunFolder, OptionsKeepTheirObjectsOutOfTheDungeon)
{
    const struct {
        const char* option;
        // True for an id that the option must suppress. The lambdas capture nothing, so they
        // convert to plain function pointers.
        bool (*kept_out)(const std::string& id);
    } cases[] = {
        {"-t", [](const std::string& id) { return containers.count(id) != 0 || id.rfind("light_com_candle", 0) == 0; }},
        {"-m", [](const std::string& id) { return monsters.count(id) != 0; }},
        {"-c", [](const std::string& id) { return is_rug(id) || id.rfind("light_de_lamp", 0) == 0; }},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run({"dun", "4", "Ruin", "-l", "2", c.option}), 0);
        std::size_t placements = 0;
        for (const auto& [name, cell] : cells_of_run(*this))
            for (const Placement& p : cell.placements) {
                EXPECT_FALSE(c.kept_out(p.id)) << c.option << " " << name << " " << p.id;
                ++placements;
            }
        // Guards against a run without any objects, which would pass the checks above for nothing.
        EXPECT_GT(placements, 0u);
    }
    // Without the options each kind turns up.
    ASSERT_EQ(run({"dun", "4", "Ruin", "-l", "2"}), 0);
    // This is the counterpart: if a kind did not turn up here, its absence under the option would
    // prove nothing.
    for (const auto& c : cases) {
        bool found = false;
        for (const auto& [name, cell] : cells_of_run(*this))
            for (const Placement& p : cell.placements)
                found = found || c.kept_out(p.id);
        EXPECT_TRUE(found) << c.option;
    }
}

TEST(DoorLines, LongestDoorLinesWithoutTheCellName)
{
    // Every load door and every trapdoor on every square with every arrival
    // rotation.
    std::size_t load = 0, link = 0;
    // The inner rfind starts before the closing quote and so finds the quote that opens the name.
    // The sum comes to that position plus 2: the text up to there with both quotes, as if the name
    // were empty.
    auto longest = [](Cell& cell, std::size_t& longest_so_far) {
        for (const std::string& line : cell.lines())
            if (line.rfind("tel_door_ref", 0) == 0)
                longest_so_far = std::max(longest_so_far, line.size() - (line.size() - line.rfind('"', line.size() - 2) - 2));
    };
    Cell doors;
    // Load doors take no draws and have one place on each side, so four lines cover them all.
    for (const auto& [r, x, y] : {std::tuple{0, -1, 5}, std::tuple{90, 5, -1}, std::tuple{180, 11, 5}, std::tuple{270, 5, 11}})
        darrow2::pieces().place_load_door(doors.run, r, x, y, 0, 0, 0);
    longest(doors, load);
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            for (std::uint32_t rot = 0; rot < 4; ++rot) {
                Cell cell;
                // The middle one of three levels has both links, and putting them on one square
                // measures both lines at once. The script then needs two rotations.
                cell.levels(3, 2, x, y, x, y);
                cell.script({rot, rot});
                core::write_trapdoors(cell.run, 0, 0, darrow2::trapdoors);
                longest(cell, link);
            }
    const core::StyleSettings& s = darrow2::settings();
    // Equality, not a limit: a longer id or coordinate has to be carried over into the settings.
    EXPECT_EQ(load, static_cast<std::size_t>(s.longest_load_door_line_without_name));
    EXPECT_EQ(link, static_cast<std::size_t>(s.longest_link_door_line_without_name));
}

TEST(Settings, DefaultObjectLists)
{
    std::ostringstream out, err;
    // The folder does not exist, so there is no ini file to read and the lists below come from
    // fill_defaults.
    core::Run run(darrow2::Darrow2Style{}, core::Environment{"/nonexistent", [] { return 0u; }, &out, &err});
    EXPECT_EQ(core::parse_ini(run), core::IniFile::missing);
    core::fill_defaults(run);
    // Order and repeats matter: a draw picks an id by its index, so moving an entry changes what a
    // given draw places, and a doubled entry is picked by two values.
    EXPECT_EQ(run.list("leveled_creature").ids,
              (std::vector<std::string>{"in_dae_all_lev+0", "in_goblins", "in_dae_all_lev+2", "in_tomb_all_lev+0",
                                        "in_tomb_all_lev_trib", "in_tomb_all_lev_trib", "db_assassins"}));
    EXPECT_EQ(run.list("crate").ids, std::vector<std::string>{"crate_01_random_pos"});
    EXPECT_EQ(run.list("bag").ids, (std::vector<std::string>{"com_sack_02_pos", "com_sack_02_thief",
                                                             "com_sack_02_Ingred", "com_sack_02_Ingred"}));
    EXPECT_EQ(run.list("small_chest").ids, std::vector<std::string>{"chest_small_02_misc01"});
    // The whole-run tests above read their files under these default names.
    EXPECT_EQ(run.ini.out_bat_file_name, "try.bat");
    EXPECT_EQ(run.ini.out_list_file_name, "list.txt");
}
