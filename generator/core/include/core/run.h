// One run of a generator: every piece of working state, under the names the
// routines share, in one object that the routines are handed.
#pragma once

#include "common/random.h"
#include "core/cell_text.h"
#include "core/layout.h"
#include "core/link_squares.h"
#include "core/style.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace core {

// What a run takes from its surroundings: the folder it works in (the
// current directory of the program), the clock and the two streams.
struct Environment {
    std::filesystem::path dir = ".";
    std::function<std::uint32_t()> clock;
    std::ostream* out;
    std::ostream* err;
};

// Thrown once a fatal message is written; main turns it into the exit status.
struct RunFailure {
    int status = 20;
};

struct ObjectList {
    std::string name; // "leveled_creature", "crate", ...
    std::vector<std::string> ids;
};

inline constexpr std::size_t max_list_ids = 20;

// What the command line gives.
struct Options {
    std::string base_file_name;
    std::string base_cell_name;
    int dungeon_size = 0;
    bool no_treasure = false;
    bool no_monsters = false;
    bool no_clutter = false;
    bool no_twisty = false;
    int num_levels = 1;
    int lev_offset = 0;
};

// What the generator ini file gives (the defaults where it gives none).
struct IniValues {
    std::string include_esp_file_name;
    std::string out_bat_file_name;
    std::string out_list_file_name;
    bool del_files = false;
    std::vector<ObjectList> lists; // in the order of settings.lists
};

// What lives only while one cell is built; build_cell starts it afresh as
// a whole, keeping only the level that the cell loop gave it.
struct CellBuild {
    int level = 0;     // its level (1 is the first level built)
    CellTextFile file; // its cell text file (_txtr_file)
    Layout layout;     // its maze grid
};

struct Run {
    Run(const Style& style, Environment env);

    // What the run is made for: its style and its surroundings.
    const Style& style;
    const StyleSettings& settings;
    Environment env;

    Options options;
    IniValues ini;

    // The random source: one byte stream for the whole run.
    std::unique_ptr<common::ByteSource> byte_source;
    std::unique_ptr<common::Random> random;

    // What carries over from one cell or level to the next (build_cell
    // clears the level link sides at each cell's first level).
    int new_nesw = 0;  // side of the down link of the level being built, 0 for none
    int last_nesw = 0; // side of the up link: the level above's new_nesw
    LinkSquares link_squares; // level links on a drawn square
    int cells_built = 0;
    // The files written so far, waiting under temporary names until the run
    // has written them all; declared before the cell being built, whose cell
    // text file hands its file over to it.
    FinishedFiles finished;

    // The cell being built.
    CellBuild cell;

    // The style's own state, made by the style together with the run; T is
    // the type that the run's style makes, a base that several styles'
    // states share, or StyleState itself. A style's own state type is final
    // and checked by comparing type ids, which costs a few instructions where
    // a dynamic_cast walks the class hierarchy; a shared base takes the
    // dynamic_cast.
    template <typename T>
    T& state()
    {
        if constexpr (std::is_same_v<T, StyleState>) {
            return *style_state_;
        } else if constexpr (std::is_final_v<T>) {
            StyleState& made = *style_state_;
            if (typeid(made) != typeid(T))
                throw std::bad_cast();
            return static_cast<T&>(made);
        } else {
            return dynamic_cast<T&>(*style_state_);
        }
    }

    std::ostream& err() const { return *env.err; }
    std::ostream& out() const { return *env.out; }
    std::filesystem::path path(std::string_view name) const { return env.dir / std::string(name); }

    // Writes the message to standard error and ends the run with status 20.
    [[noreturn]] void fail(std::string_view message) const;

    ObjectList& list(std::string_view name);
    // An id of the list: its entry at rnd(count).
    const std::string& pick(std::string_view list_name);
    int rnd(int r) { return random->irnd(r); }
    // World coordinate of a grid coordinate (esp_grid).
    int esp_grid(int n) const { return n * settings.grid_unit; }
    // Level number of a level of this run (1 is the first level built).
    int level_number(int level) const { return options.lev_offset + level; }

private:
    std::unique_ptr<StyleState> style_state_;
};

} // namespace core
