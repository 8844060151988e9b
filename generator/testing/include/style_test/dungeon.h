// The reading of a whole generated dungeon (cells, lines, doors) and the
// checks that every style's dungeons must pass; a run object for building
// whole cells by hand with scripted draws.
#pragma once

#include "common/random.h"
#include "core/ini.h"
#include "core/run.h"
#include "core/style.h"
#include "style_test/lines.h"
#include "style_test/placer.h"
#include "style_test/run_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace style_test {

// A run object for building cells by hand in a folder of its own, with the
// default object lists, scripted draws followed by the thrash generator's,
// and the ranges of all draws recorded.
struct CellBuilder {
    const core::Style& cell_style;
    Folder folder;
    std::ostringstream out, err;
    core::Run run;
    std::unique_ptr<common::ByteSource> fallback = common::seed_family(common::RandomFamily::thrash_generator, 4242, 7);
    std::vector<std::uint32_t> trace;

    CellBuilder(const core::Style& s, const std::string& tag, int size, int levels)
        : cell_style(s), folder(s, tag), run(s, core::Environment{folder.dir, [] { return 0u; }, &out, &err})
    {
        core::fill_defaults(run);
        run.options.base_cell_name = "Hold";
        run.options.dungeon_size = size;
        run.options.num_levels = levels;
        run.cell.level = 1;
    }
    void script(std::vector<std::uint32_t> values)
    {
        run.byte_source = std::make_unique<common::ScriptedBytes>(std::move(values), fallback.get());
        run.random = std::make_unique<common::Random>(*run.byte_source);
        trace.clear();
        run.random->trace_ranges(&trace);
    }
    std::vector<std::string> build(int m_x, int m_y)
    {
        cell_style.build_cell(run, m_x, m_y);
        return crlf_lines(run.cell.file.text());
    }
    std::vector<std::uint32_t> first(std::size_t n) const
    {
        return {trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(std::min(n, trace.size()))};
    }
};

// One line of a cell text file, split into its fields.
struct Line {
    std::string text;
    bool door = false;
    std::string id, scale;
    int rot[3]{}, pos[3]{}, dest_rot[3]{}, dest_pos[3]{};
    std::string dest;
};

inline Line parse_line(const std::string& text)
{
    Line l;
    l.text = text;
    std::istringstream in(text);
    std::string keyword;
    in >> keyword;
    l.door = keyword == "tel_door_ref";
    auto quoted = [&] {
        std::string s;
        char c;
        in >> c; // opening quote
        while (in.get(c) && c != '"')
            s += c;
        return s;
    };
    auto three = [&](int* v) {
        char c;
        in >> c >> v[0] >> v[1] >> v[2] >> c;
    };
    l.id = quoted();
    in >> l.scale;
    three(l.rot);
    three(l.pos);
    if (l.door) {
        three(l.dest_rot);
        three(l.dest_pos);
        l.dest = quoted();
    }
    return l;
}

// A whole generated dungeon: every cell by name with its parsed lines.
struct Dungeon {
    std::map<std::string, std::vector<Line>> cells;
    std::vector<std::string> cell_order;

    std::vector<std::pair<std::string, const Line*>> doors() const
    {
        std::vector<std::pair<std::string, const Line*>> result;
        for (const auto& [name, lines] : cells)
            for (const Line& l : lines)
                if (l.door)
                    result.emplace_back(name, &l);
        return result;
    }
};

// Reads the cells that the batch file's converter lines name.
inline Dungeon read_dungeon(const Folder& f, const std::string& bat_name)
{
    Dungeon d;
    for (const std::string& line : crlf_lines(f.read(bat_name))) {
        if (line.rfind("ressly4 ", 0) != 0)
            continue;
        const std::string file = line.substr(8, line.find(' ', 8) - 8);
        const std::size_t q = line.find('"');
        const std::string cell = line.substr(q + 1, line.size() - q - 2);
        d.cell_order.push_back(cell);
        const auto lines = crlf_lines(f.read(file));
        EXPECT_GE(lines.size(), 2u) << file;
        if (lines.size() < 2)
            continue;
        EXPECT_EQ(lines[0], "reference \"northmarker\" 1 <0 0 0> <0 0 0>") << file;
        EXPECT_EQ(lines[1], "") << file;
        for (std::size_t i = 2; i < lines.size(); ++i)
            d.cells[cell].push_back(parse_line(lines[i]));
    }
    return d;
}

// Every door leads to a cell of the run, arriving where a door of that cell
// leads back to this one.
inline void expect_doors_pair_up(const Dungeon& d)
{
    for (const auto& [cell, door] : d.doors()) {
        ASSERT_TRUE(d.cells.count(door->dest)) << cell << ": " << door->text;
        bool back = false;
        for (const Line& l : d.cells.at(door->dest))
            back = back || (l.door && l.dest == cell);
        EXPECT_TRUE(back) << "no door back from " << door->dest << " to " << cell;
    }
}

// What a dungeon of a style with drawn level link squares must show.
struct LinkRules {
    std::string trapdoor;
    int up_z, down_z;
    std::string block_line_id; // after every up trapdoor, empty for none
    std::string block_scale;
    std::string last_level; // "Level N" of the last level
    std::set<std::string> monsters;
    std::string crate;
    std::string chandelier; // never on an up link square; empty for none
    std::size_t longest_load_without_name, longest_link_without_name;
};

// Trapdoors pair up square by square across levels and arrive at height 0;
// the centre cell has a down link on every level but the last, which has
// none; no monster stands on a link square, no crate or rug on a down link
// square, no chandelier on an up link square; door lines keep their bounds.
inline void expect_linked_dungeon(const Dungeon& d, const LinkRules& rules)
{
    std::size_t longest_load = 0, longest_link = 0;
    for (const auto& [cell, door] : d.doors()) {
        const std::size_t without_name = door->text.size() - door->dest.size();
        if (door->id != rules.trapdoor) {
            longest_load = std::max(longest_load, without_name);
            continue;
        }
        longest_link = std::max(longest_link, without_name);
        EXPECT_EQ(door->dest_pos[0], door->pos[0]);
        EXPECT_EQ(door->dest_pos[1], door->pos[1]);
        EXPECT_EQ(door->dest_pos[2], 0);
        EXPECT_EQ(door->dest_rot[2] % 90, 0);
        const int partner_z = door->pos[2] == rules.down_z ? rules.up_z : rules.down_z;
        bool partner = false;
        for (const Line& l : d.cells.at(door->dest))
            partner = partner || (l.door && l.dest == cell && l.pos[0] == door->pos[0] && l.pos[1] == door->pos[1] &&
                                  l.pos[2] == partner_z);
        EXPECT_TRUE(partner) << cell << ": " << door->text;
    }
    EXPECT_LE(longest_load, rules.longest_load_without_name);
    EXPECT_LE(longest_link, rules.longest_link_without_name);

    for (const auto& [cell, lines] : d.cells) {
        int downs = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (!l.door || l.id != rules.trapdoor)
                continue;
            const bool up = l.pos[2] == rules.up_z;
            EXPECT_TRUE(up || l.pos[2] == rules.down_z) << l.text;
            downs += !up;
            if (up && !rules.block_line_id.empty()) {
                ASSERT_LT(i + 1, lines.size());
                EXPECT_EQ(lines[i + 1].text, "reference \"" + rules.block_line_id + "\" " + rules.block_scale +
                                                 " <0 0 0> " + triple(l.pos[0], l.pos[1], l.pos[2]));
            }
            for (const Line& o : lines) {
                const int dx = std::abs(o.pos[0] - l.pos[0]), dy = std::abs(o.pos[1] - l.pos[1]);
                EXPECT_FALSE(rules.monsters.count(o.id) && dx == 0 && dy == 0) << cell << ": " << o.text;
                if (!up) {
                    EXPECT_FALSE(o.id == rules.crate && dx <= 10 && dy <= 10 && o.pos[2] == -96) << cell << ": " << o.text;
                    EXPECT_FALSE(o.id.rfind("furn_de_rug", 0) == 0 && dx <= 4 && dy <= 4) << cell << ": " << o.text;
                } else if (!rules.chandelier.empty()) {
                    EXPECT_FALSE(o.id == rules.chandelier && dx <= 2 && dy <= 2) << cell << ": " << o.text;
                }
            }
        }
        if (cell.find(rules.last_level + ",") != std::string::npos) {
            EXPECT_EQ(downs, 0) << cell;
        } else if (cell.find("(0, 0)") != std::string::npos) {
            EXPECT_EQ(downs, 1) << cell;
        }
    }
}

inline std::set<std::string> ids_of(const Dungeon& d)
{
    std::set<std::string> ids;
    for (const auto& [name, lines] : d.cells)
        for (const Line& l : lines)
            ids.insert(l.id);
    return ids;
}

// Each case (with `args` and `err`) runs in an emptied folder and fails with
// status 20 and that message, writing no file.
template <class Cases>
void expect_refused(Folder& f, const Cases& cases)
{
    for (const auto& c : cases) {
        f.clear();
        EXPECT_EQ(f.run(c.args), 20);
        EXPECT_EQ(f.err.str(), c.err);
        EXPECT_TRUE(f.files().empty());
    }
}

// Runs a whole dungeon with `args` at each clock value and reads it back:
// `cells` cells, every door pairing up, the level links keeping `rules`;
// `more` checks each dungeon further. Every id seen goes into `ids`.
template <class More>
void run_whole_dungeons(Folder& f, std::initializer_list<std::uint32_t> clocks, const std::vector<std::string>& args,
                        std::size_t cells, const LinkRules& rules, std::set<std::string>& ids, More more)
{
    for (std::uint32_t clock : clocks) {
        f.clear();
        f.clock_value = clock;
        ASSERT_EQ(f.run(args), 0);
        const Dungeon d = read_dungeon(f, "run_it.bat");
        ASSERT_EQ(d.cells.size(), cells);
        expect_doors_pair_up(d);
        expect_linked_dungeon(d, rules);
        more(d);
        for (const auto& id : ids_of(d))
            ids.insert(id);
    }
}
inline void run_whole_dungeons(Folder& f, std::initializer_list<std::uint32_t> clocks,
                               const std::vector<std::string>& args, std::size_t cells, const LinkRules& rules,
                               std::set<std::string>& ids)
{
    run_whole_dungeons(f, clocks, args, cells, rules, ids, [](const Dungeon&) {});
}

// Every id is one of the known sets.
inline void expect_known_ids(const std::set<std::string>& ids,
                             std::initializer_list<const std::set<std::string>*> known)
{
    std::set<std::string> allowed;
    for (const auto* set : known)
        allowed.insert(set->begin(), set->end());
    for (const auto& id : ids)
        EXPECT_TRUE(allowed.count(id)) << id;
}

// What the options -t, -m and -c keep out of a dungeon, and one object of
// each kind that is there without them.
struct ObjectKinds {
    const std::set<std::string>& treasure;
    const std::set<std::string>& monsters;
    const std::set<std::string>& clutter;
    std::string a_monster, a_treasure, a_clutter;
};

// Each option, added to `args`, keeps its objects out of the dungeon and
// leaves the other kinds in.
inline void expect_options_keep_their_objects_out(Folder& f, const std::vector<std::string>& args,
                                                  const ObjectKinds& kinds)
{
    const struct {
        const char* option;
        const std::set<std::string>* kept_out;
    } cases[] = {{"-t", &kinds.treasure}, {"-m", &kinds.monsters}, {"-c", &kinds.clutter}};
    for (const auto& c : cases) {
        f.clear();
        std::vector<std::string> with_option = args;
        with_option.push_back(c.option);
        ASSERT_EQ(f.run(with_option), 0);
        const auto ids = ids_of(read_dungeon(f, "run_it.bat"));
        for (const auto& id : *c.kept_out)
            EXPECT_FALSE(ids.count(id)) << c.option << " " << id;
        EXPECT_TRUE(ids.count(kinds.a_monster) || c.kept_out == &kinds.monsters) << c.option;
        EXPECT_TRUE(ids.count(kinds.a_treasure) || c.kept_out == &kinds.treasure) << c.option;
        EXPECT_TRUE(ids.count(kinds.a_clutter) || c.kept_out == &kinds.clutter) << c.option;
    }
}

// The longest load door line and trapdoor line (these many characters and
// the destination name) must fit in 254 with the run's longest cell name:
// the longest base cell name that fits is taken, one more is refused (with
// a message that says the name is too long, where `says_too_long`).
inline void expect_longest_names_fit(Folder& f, std::size_t load_without_name, std::size_t link_without_name,
                                     bool says_too_long = false)
{
    const struct {
        std::vector<std::string> rest;
        std::size_t longest_base_name;
    } cases[] = {
        {{"2"}, 254 - load_without_name - std::string(", (-1, -1)").size()},
        {{"1", "-l", "2"}, 254 - link_without_name - std::string(", Level 2, (0, 0)").size()},
    };
    for (const auto& c : cases)
        for (std::size_t n : {c.longest_base_name, c.longest_base_name + 1}) {
            f.clear();
            std::vector<std::string> args{"out", c.rest[0], std::string(n, 'c')};
            args.insert(args.end(), c.rest.begin() + 1, c.rest.end());
            const bool fits = n == c.longest_base_name;
            EXPECT_EQ(f.run(args), fits ? 0 : 20) << n << " " << f.err.str();
            if (says_too_long) {
                EXPECT_EQ(f.err.str().find("too long") != std::string::npos, !fits) << n << " " << f.err.str();
            }
        }
}

} // namespace style_test
