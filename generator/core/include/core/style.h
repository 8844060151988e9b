// What a generator program is made of: the core plus one style. The values in
// which the nine generators differ are a StyleSettings record; the cell
// builder is the core's, driven by the style's cell plan and pieces.
#pragma once

#include "common/random.h"
#include "core/layout.h"

#include <memory>
#include <string>
#include <vector>

namespace core {

struct Run;
struct CellPlan;
class CellPieces;

// An object list section of the generator ini file, e.g. "[crate]".
struct ListSection {
    std::string header;         // "[crate]"; the list is named after it ("crate")
    std::string routine;        // "parse_crate", for messages
    std::string memory_message; // "memory failure in parse_crate\n"
    std::vector<std::string> defaults;
};

enum class StemForm {
    older, // base name, "0"/"n" and two digits per coordinate, "_", 8-digit level number
    newer, // two hexadecimal digits per coordinate, 3-digit level place from 0
};

struct StyleSettings {
    std::string program;  // "vorrin4"
    std::string banner;   // "Vorrin by Ferrow"
    std::string ini_file; // "vorrin.ini"
    std::vector<ListSection> lists; // tested after "[files]", in this order
    std::string default_bat_file;   // "try.bat"
    std::string default_list_file;  // "list.txt"
    common::RandomFamily random;
    StemForm stems;
    int max_levels;                 // upper limit of -l
    int grid_unit;                  // game units per grid square
    RoomRule room_rule;             // how the three rooms of a cell are placed
    int pruning_draw;               // dead-end pruning passes: min(rnd(pruning_draw), 2)
    std::string ini_error_warning;  // main's line after a missing ini file
    std::string joiner_line_error;  // message for a failed joiner line
    // Longest door teleport lines that a cell of this style writes, load
    // doors and level link doors, not counting the destination cell name
    // (checked against the converter's line length before a run starts).
    int longest_load_door_line_without_name;
    int longest_link_door_line_without_name;
    // The usage text when it differs from the common one (which names the
    // program and its banner); empty for the common text.
    std::string usage_text = {};
};

// Working state of a style that lives across the cells of a run (flags of
// the cell being built, queues, ...): a style derives its own, makes it in
// make_state and reaches it with Run::state<T>().
struct StyleState {
    virtual ~StyleState() = default;
    // Called by the cell builder before each cell; nothing by default.
    virtual void start_cell() {}
};

class Style {
public:
    virtual ~Style() = default;
    virtual const StyleSettings& settings() const = 0;
    // The style's state of a run; called once, when the run is made.
    virtual std::unique_ptr<StyleState> make_state() const { return std::make_unique<StyleState>(); }
    // How the core's cell builder builds this style's cells, and what it
    // places.
    virtual const CellPlan& plan() const = 0;
    virtual const CellPieces& pieces() const = 0;
    // Builds one cell on run.cell.level and writes its cell text file.
    void build_cell(Run& run, int m_x, int m_y) const;
};

} // namespace core
