/*
 * Draws the light values of a cell and writes the header record, the cell opening and its
 * references through an EspWriter. write_header_record closes its own record, but
 * write_cell_opening leaves the CELL record open: the reference writers add to it, and the caller
 * must end it. Writers return 0, or 20 at the first step that fails. The subrecord order is the
 * one parse_cell demands.
 */
#include "plugin/esp_records.h"

#include "common/random.h"

namespace plugin {

// Computed in double and rounded to float once. Angles are not reduced to one turn: 450 gives
// about 7.854, not 1.571.
float degrees_to_radians(int degrees)
{
    return static_cast<float>(static_cast<double>(degrees) * 3.141592653589793 / 180.0);
}

// The order of the draws is part of the result: adding, dropping or moving one changes the values
// that later draws give for the same random sequence.
CellLighting draw_cell_lighting(common::Random& random)
{
    CellLighting l;
    const std::uint32_t k = random.rnd(21);
    // k = 10 gives a density of 1.8.
    l.fog_density = static_cast<float>(k * 0.1 + 0.8);
    for (std::uint8_t& b : l.ambient)
        b = static_cast<std::uint8_t>(random.rnd(45) + 25);
    if (random.rnd(4) > 1) {
        // A reddish light.
        const std::uint32_t e = random.rnd(10) + 18;
        const std::uint32_t b = random.rnd(25) + 24;
        // Red exceeds the equal green and blue by e: draws of 5 and 10 give e = 23 and b = 34, so
        // 57, 34, 34.
        l.sunlight[0] = static_cast<std::uint8_t>(b + e);
        l.sunlight[1] = static_cast<std::uint8_t>(b);
        l.sunlight[2] = static_cast<std::uint8_t>(b);
    } else {
        for (std::uint8_t& b : l.sunlight)
            b = static_cast<std::uint8_t>(random.rnd(45) + 25);
    }
    for (std::uint8_t& b : l.fog)
        b = static_cast<std::uint8_t>(random.rnd(35));
    return l;
}

int write_header_record(EspWriter& w, std::string_view master_file_name)
{
    // Version, then file type, author, description and number of records.
    const Payload hedr = Payload().intel_float(1.2f).nulls(4).nulls(32).nulls(256).intel_long(0);
    if (w.begin_record("TES3") || w.write_subrecord("HEDR", hedr) ||
        w.write_string_subrecord("MAST", master_file_name) ||
        w.write_subrecord("DATA", Payload().intel_long(master_file_size).intel_long(0)))
        return 20;
    return w.end_record();
}

namespace {

// Position, then rotation: DATA and DODT alike.
int write_placement(EspWriter& w, const char (&tag)[5], const Triple& pos, const Triple& rot)
{
    Payload p;
    p.intel_float(static_cast<float>(pos.x)).intel_float(static_cast<float>(pos.y)).intel_float(static_cast<float>(pos.z));
    p.intel_float(degrees_to_radians(rot.x)).intel_float(degrees_to_radians(rot.y)).intel_float(degrees_to_radians(rot.z));
    return w.write_subrecord(tag, p);
}

// FRMR and NAME must come first. XSCL is left out at a scale of exactly 1, which the reader shows
// as an empty scale.
int write_reference_opening(EspWriter& w, int object_num, const Reference& ref)
{
    if (w.write_long_subrecord("FRMR", object_num) || w.write_string_subrecord("NAME", ref.object_name))
        return 20;
    if (ref.o_scale != 1.0f && w.write_float_subrecord("XSCL", ref.o_scale))
        return 20;
    return 0;
}

} // namespace

int write_cell_opening(EspWriter& w, std::string_view cell_name, const CellLighting& l)
{
    if (w.begin_record("CELL") || w.write_string_subrecord("NAME", cell_name))
        return 20;
    // Flags (1: an interior cell), 0, the fog density.
    if (w.write_subrecord("DATA", Payload().byte(1).nulls(3).intel_long(0).intel_float(l.fog_density)) ||
        w.write_long_subrecord("INTV", 0))
        return 20;
    Payload ambi;
    for (const std::uint8_t b : l.ambient)
        ambi.byte(b);
    for (const std::uint8_t b : l.sunlight)
        ambi.byte(b);
    // The reader takes AMBI as 16 bytes: four for each colour, then the density. This zero fills
    // sunlight's fourth byte, and fog gets one too; ambient gets none, so its array must supply
    // all four.
    ambi.byte(0);
    for (const std::uint8_t b : l.fog)
        ambi.byte(b);
    ambi.byte(0).intel_float(l.fog_density);
    return w.write_subrecord("AMBI", ambi);
}

int write_reference(EspWriter& w, int object_num, const Reference& ref)
{
    if (write_reference_opening(w, object_num, ref) ||
        write_placement(w, "DATA", ref.trans_vec, ref.rot_vec))
        return 20;
    return 0;
}

// The destination goes before the door's own DATA, because DATA ends a reference for the reader.
// DNAM is written for interior destinations only.
int write_door_reference(EspWriter& w, int object_num, const DoorReference& ref)
{
    if (write_reference_opening(w, object_num, ref.door) ||
        write_placement(w, "DODT", ref.trans_markr, ref.rot_markr))
        return 20;
    if (ref.is_interior && w.write_string_subrecord("DNAM", ref.dest_name))
        return 20;
    return write_placement(w, "DATA", ref.door.trans_vec, ref.door.rot_vec);
}

} // namespace plugin
