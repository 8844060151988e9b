// The records and references of the esp files, as plain data, and the
// routines that write them through an EspWriter.
#pragma once

#include "common/triple.h"
#include "plugin/esp_writer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace common {
class Random;
}

namespace plugin {

// The master file of every esp file written: the converter names it
// "Morrowind.esm", the joiner "morrowind.esm".
inline constexpr std::string_view converter_master_file_name = "Morrowind.esm";
inline constexpr std::string_view joiner_master_file_name = "morrowind.esm";
inline constexpr std::int32_t master_file_size = 79837557;

inline constexpr int header_record_length = 362;

using common::Triple;

// The random lighting of a cell.
struct CellLighting {
    float fog_density = 0;
    std::uint8_t ambient[4] = {};
    std::uint8_t sunlight[3] = {};
    std::uint8_t fog[3] = {};
};

// A reference line (npc_ref, creature_ref or reference).
struct Reference {
    std::string object_name;
    float o_scale = 1;
    Triple rot_vec;   // whole degrees
    Triple trans_vec; // game units
};

// A door teleport line.
struct DoorReference {
    Reference door;
    Triple rot_markr;   // destination rotation, whole degrees
    Triple trans_markr; // destination position, game units
    bool is_interior = false;
    std::string dest_name; // destination cell, when is_interior
};

// Degrees to radians, computed in double and rounded once to a float.
float degrees_to_radians(int degrees);

// Draws the lighting of one cell, in the order the cell record holds it.
CellLighting draw_cell_lighting(common::Random& random);

// The TES3 header record (362 bytes with a 13-character master name).
[[nodiscard]] int write_header_record(EspWriter& w, std::string_view master_file_name);

// Opens the cell record ("CELL") and writes NAME, DATA, INTV and AMBI; the
// references and NAM0 follow, and the writer's end_record() closes it.
[[nodiscard]] int write_cell_opening(EspWriter& w, std::string_view cell_name, const CellLighting& lighting);

// FRMR, NAME, XSCL (only when the scale is not exactly 1), DATA.
[[nodiscard]] int write_reference(EspWriter& w, int object_num, const Reference& ref);
// FRMR, NAME, XSCL, DODT, DNAM (only with a destination cell), DATA.
[[nodiscard]] int write_door_reference(EspWriter& w, int object_num, const DoorReference& ref);

} // namespace plugin
