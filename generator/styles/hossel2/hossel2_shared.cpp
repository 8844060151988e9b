/*
 * Builds one cell of a dungeon whose levels are joined by trapdoors, writing it through the Pieces
 * object of a style. build_linked_cell drives the work: exits first, then a link square, the
 * layout, the open squares and last the trapdoors. The link squares stay in the run's state
 * between cells, and the down square of one level becomes the up square of the next, so the levels
 * of a cell must be built one after another from level 1. The random draws are consumed in order,
 * so moving or adding one changes what follows.
 */
#include "hossel2_shared.h"

#include "core/cell.h"
#include "core/furnishing.h"
#include "core/layout.h"
#include "core/names.h"
#include "core/shapes.h"
#include "styles_shared/monsters.h"
#include "styles_shared/room_pieces.h"
#include "styles_shared/rugs.h"

namespace hossel2 {

core::StyleSettings settings_with_defaults(const std::string& program, const std::string& banner,
                                           const std::string& ini_file, int grid_unit, int pruning_draw)
{
    return core::StyleSettings{
        .program = program,
        .banner = banner,
        .ini_file = ini_file,
        .lists =
            {
                {"[leveled_creature]", "parse_monsters", "memory failure in parse_monster\n",
                 {"in_tomb_skele_lev+0", "in_tomb_bone_lev+0", "in_tomb_all_lev+0"}},
                {"[crate]", "parse_crate", "memory failure in parse_crate\n", {"crate_01_random_pos"}},
                {"[bag]", "parse_bag", "memory failure in parse_bag\n", {"com_sack_02_pos"}},
                {"[small_chest]", "parse_small_chest", "memory failure in parse_small_chest\n",
                 {"chest_small_02_misc01"}},
            },
        .default_bat_file = "run_it.bat",
        .default_list_file = "list.txt",
        .random = core::RandomFamily::thrash_generator,
        .stems = core::StemForm::newer,
        .max_levels = 1000,
        .grid_unit = grid_unit,
        .room_rule = core::RoomRule::free,
        .pruning_draw = pruning_draw,
        .ini_error_warning = "nonfatal warning: error parsing " + ini_file + " file\n",
        .joiner_line_error = "error writing last mendle to bat file\n",
        .longest_load_door_line_without_name = 0,
        .longest_link_door_line_without_name = 0,
    };
}

LinkSquares& link_squares(core::Run& run)
{
    return run.state<LinkSquares>();
}

namespace {

// The exits, in the order they are built: the outside square, the rotation
// arguments of the straight, the doorjamb and load door, and the end cap.
struct Exit {
    int x, y;
    int straight_r, door_r, cap_r;
};
// The index is also the direction given to neighbour_exists, so the order must not change.
// Coordinates -1 and 11 lie just outside the maze squares 0 to 10.
constexpr Exit exits[] = {
    {5, -1, 0, 90, 0},    // north
    {11, 5, 90, 180, 90}, // east
    {5, 11, 0, 270, 180}, // south
    {-1, 5, 90, 0, 270},  // west
};

// A fresh down link square, never the up link square; off the centre cell
// it is dropped 2 times in 3.
void draw_link_square(core::Run& run, LinkSquares& links, int m_x, int m_y)
{
    // The shift comes first because is_up in the loop must test the shifted pair. If level 1 drew
    // (3, 4) and level 2 draws (3, 4) again, that is refused, and further draws of 5 and 5 give
    // (6, 6).
    links.last_dx = links.new_dx;
    links.last_dy = links.new_dy;
    do {
        links.new_dx = run.rnd(9) + 1;
        links.new_dy = run.rnd(9) + 1;
    } while (links.is_up(links.new_dx, links.new_dy));
    // The centre cell makes no third draw and keeps its link, so each pair of levels stays joined
    // there. A dropped pair of -1 becomes the next level's missing up square.
    if (!(m_x == 0 && m_y == 0) && run.rnd(3) != 0)
        links.new_dx = links.new_dy = -1;
}

void lay_out(core::Run& run, const LinkSquares& links)
{
    core::Layout& layout = run.layout;
    core::Random& random = *run.random;
    core::place_rooms(layout, random, run.settings.room_rule);
    core::set_start_square(layout);
    core::grow_maze(layout, random);
    core::sweep(layout);
    // A trapdoor on a square that the sweep left solid would stand in the
    // rock, and a player coming through the trapdoor of the other level would
    // arrive in nothing: sweep again while one of this level's link squares
    // (or an exit stub's inner square) is still solid. This draws nothing.
    std::vector<core::Square> targets = core::stub_targets(layout, 0, 0);
    // The level tests are needed besides the -1 tests: on level 1 the last pair is left from an
    // earlier cell, and on the last level the new pair was drawn but leads nowhere.
    if (run.cur_level > 1 && links.last_dx != -1)
        targets.push_back({links.last_dx, links.last_dy});
    if (run.cur_level < run.num_levels && links.new_dx != -1)
        targets.push_back({links.new_dx, links.new_dy});
    core::sweep_until_joined(layout, targets);
    core::add_exit_stubs(layout);
    core::choose_doors(layout, random);
    core::lay_doors(layout);
    const int level = run.cur_level, levels = run.num_levels;
    // A link square may be a dead end, so the predicate names the ones in use on this level and
    // pruning leaves them in place.
    core::prune_dead_ends(layout, random, run.settings.pruning_draw, run.no_twisty, [&](int x, int y) {
        return (level > 1 && links.is_up(x, y)) || (level < levels && links.is_down(x, y));
    });
}

void write_trapdoors(core::Run& run, const LinkSquares& links, int m_x, int m_y, const Trapdoors& t)
{
    if (run.cur_level > 1 && links.last_dx != -1) {
        // The trapdoor and its block share this position; the player arrives on the same square of
        // the other level at height 0.
        const core::Triple pos = core::at(run, links.last_dx, links.last_dy, 0, 0, 0, t.up_z);
        const int turn = 90 * run.rnd(4);
        run.cell_file.tel_door(t.id, t.up_scale, {0, 180, 0}, pos, {0, 0, turn},
                               core::at(run, links.last_dx, links.last_dy, 0),
                               core::cell_name(run, m_x, m_y, run.cur_level - 1));
        if (t.block_id != nullptr)
            run.cell_file.reference(t.block_id, t.block_scale, {0, 0, 0}, pos);
    }
    // The next level puts its up trapdoor on this same square, since new_dx and new_dy become its
    // last pair.
    if (run.cur_level < run.num_levels && links.new_dx != -1) {
        const int turn = 90 * run.rnd(4);
        run.cell_file.tel_door(t.id, t.down_scale, {0, 0, 0},
                               core::at(run, links.new_dx, links.new_dy, 0, 0, 0, t.down_z), {0, 0, turn},
                               core::at(run, links.new_dx, links.new_dy, 0),
                               core::cell_name(run, m_x, m_y, run.cur_level + 1));
    }
}

} // namespace

void build_linked_cell(core::Run& run, int m_x, int m_y, const Pieces& pieces)
{
    LinkSquares& links = link_squares(run);
    // The layout is reused from cell to cell, so this index restarts here, and the maze and rooms
    // are cleared before lay_out fills them.
    run.layout.room_doors_index = 0;
    core::begin_cell(run, m_x, m_y);
    run.layout.start_point = run.rnd(4);

    for (int e = 0; e < 4; ++e) {
        const Exit& exit = exits[e];
        if (core::neighbour_exists(run, e, m_x, m_y)) {
            pieces.place_straight(run, exit.straight_r, exit.x, exit.y, 0);
            pieces.place_doorjam(run, exit.door_r, exit.x, exit.y, 0);
            pieces.place_load_door(run, exit.door_r, exit.x, exit.y, 0, m_x, m_y);
        } else {
            pieces.place_cap(run, exit.cap_r, exit.x, exit.y, 0);
        }
    }

    run.layout.maze = {};
    run.layout.rooms = {};
    if (run.num_levels > 1)
        draw_link_square(run, links, m_x, m_y);
    lay_out(run, links);

    // Placing a piece can draw, so the order, x outside and y inside, is part of the result. A
    // corridor wins over a room, and a square that is neither gets no piece.
    for (int x = 0; x < core::grid_size; ++x)
        for (int y = 0; y < core::grid_size; ++y) {
            if (run.layout.maze[x][y] > 0)
                pieces.place_corridor(run, x, y, 0);
            else if (run.layout.rooms[x][y] > 0)
                pieces.place_room(run, x, y, 0);
        }

    write_trapdoors(run, links, m_x, m_y, pieces.trapdoors());
    core::end_cell(run);
}

void Pieces::place_corridor(core::Run& run, int x, int y, int z) const
{
    const core::CorridorPiece piece = core::corridor_piece(run.layout.maze[x][y]);
    switch (piece.kind) {
    case core::CorridorKind::four_way: place_4way(run, x, y, z); break;
    case core::CorridorKind::straight: place_straight(run, piece.r, x, y, z); break;
    case core::CorridorKind::corner: place_corner(run, piece.r, x, y, z); break;
    case core::CorridorKind::three_way: place_3way(run, piece.r, x, y, z); break;
    case core::CorridorKind::end_cap: place_cap(run, piece.r, x, y, z); break;
    }
    // Only a 9 passes, so one corridor square in ten tries for a rug.
    if (run.rnd(10) > 8)
        place_rug(run, x, y, z);
}

void Pieces::place_room(core::Run& run, int x, int y, int z) const
{
    place_room_square(run, x, y, z, *this);
}

void place_room_square(core::Run& run, int x, int y, int z, const Pieces& pieces)
{
    // The flag speaks for the current square only; a rug on an earlier square must not count here.
    run.rug_placed = false;
    if (core::is_room_door(run.layout, x, y)) {
        pieces.place_room_entry(run, core::entry_rotation(run.layout, x, y), x, y, 0);
        pieces.finish_room_door(run, x, y, z);
        return;
    }

    RoomSquare square{x, y, z, false, false, 1, 0};
    const core::RoomPlace place = core::room_place(core::room_flags(run.layout, x, y));
    const int r = shared::room_rotation(place.toward);
    switch (place.shape) {
    case core::RoomShape::corner: pieces.place_room_corner(run, r, x, y, 0); break;
    case core::RoomShape::side: pieces.place_room_side(run, r, x, y, 0); break;
    case core::RoomShape::concave_corner: pieces.place_room_concave_corner(run, r, x, y, 0); break;
    case core::RoomShape::wonky1:
        pieces.place_room_wonky(run, 0, x, y, z);
        square.NO_clutter = true;
        break;
    case core::RoomShape::wonky2:
        pieces.place_room_wonky(run, 90, x, y, z);
        square.NO_clutter = true;
        break;
    case core::RoomShape::centre:
    case core::RoomShape::unlisted:
        pieces.place_room_center(run, x, y, z);
        square.did_room_center = true;
        break;
    }

    const LinkSquares& links = link_squares(run);
    if (run.cur_level < run.num_levels && links.is_down(x, y))
        square.NO_clutter = true;

    // A 0 means a crate, one square in four, and 1 simply means none. A NO_clutter square skips
    // the draw, while no_treasure overrides the value afterwards and so leaves the number of draws
    // at this step unchanged.
    square.put_crate = square.NO_clutter ? 1 : run.rnd(4);
    if (run.no_treasure)
        square.put_crate = 1;
    // Here too 0 means yes, one time in five; the 4 set below is just a value that means no.
    square.put_monster = run.rnd(5);
    // These two tests do not look at the level.
    if (links.is_up(x, y) || links.is_down(x, y)) {
        square.put_monster = 4;
        if (!pieces.crates_on_link_squares())
            square.put_crate = 1;
    }

    // A crate cancels the monster, so these rolls give a square at most one of the two.
    if (square.put_crate == 0) {
        square.put_monster = 4;
        place_crate(run, x, y, z);
    }
    if (square.put_monster == 0)
        place_monster(run, x, y, z);
    pieces.finish_room_square(run, square);
}

void monster_roll(core::Run& run, int x, int y, int z)
{
    // Passing place_monster as the callback keeps rolled monsters off the link squares too.
    shared::monster_roll(run, x, y, z, place_monster);
}

void place_monster(core::Run& run, int x, int y, int z)
{
    if (!shared::monster_allowed(run, x, y))
        return;
    const LinkSquares& links = link_squares(run);
    // Unlike the room square tests, these look at the level, so a pair left from an earlier cell
    // does not keep monsters away on level 1.
    if (run.num_levels > 1 && ((run.cur_level > 1 && links.is_up(x, y)) ||
                               (run.cur_level < run.num_levels && links.is_down(x, y))))
        return;
    shared::place_creature(run, x, y, z, {0, 0, -112});
}

void place_crate(core::Run& run, int x, int y, int z)
{
    // The crate and what lies on it stand 128 below the square.
    core::place_crate(run, core::at(run, x, y, z, 0, 0, -128));
}

bool lay_rug(core::Run& run, int x, int y, int z)
{
    if (run.no_clutter)
        return false;
    // A rug would lie on the down trapdoor. The up link is not tested, so its square may still get
    // one.
    if (run.cur_level < run.num_levels && link_squares(run).is_down(x, y))
        return false;
    return shared::place_little_rug(run, x, y, z, -128);
}

} // namespace hossel2
