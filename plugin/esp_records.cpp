#include "plugin/esp_records.h"

#include "core/random.h"

namespace plugin {

float degrees_to_radians(int degrees)
{
    return static_cast<float>(static_cast<double>(degrees) * 3.141592653589793 / 180.0);
}

CellLighting draw_cell_lighting(core::Random& random)
{
    CellLighting l;
    const std::uint32_t k = random.rnd(21);
    l.fog_density = static_cast<float>(k * 0.1 + 0.8);
    for (std::uint8_t& b : l.ambient)
        b = static_cast<std::uint8_t>(random.rnd(45) + 25);
    if (random.rnd(4) > 1) {
        // A reddish light.
        const std::uint32_t e = random.rnd(10) + 18;
        const std::uint32_t b = random.rnd(25) + 24;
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
    const auto name_length = static_cast<std::int32_t>(master_file_name.size());
    w.write_tag("TES3");
    if (w.write_intel_long(name_length + 333) || w.write_nulls(8))
        return 20;
    if (w.write_subrecord_head("HEDR", 300) || w.write_intel_float(1.2f))
        return 20;
    // File type, author, description and number of records.
    if (w.write_nulls(4) || w.write_nulls(32) || w.write_nulls(260))
        return 20;
    if (w.write_string_subrecord("MAST", master_file_name))
        return 20;
    if (w.write_subrecord_head("DATA", 8) || w.write_intel_long(master_file_size) ||
        w.write_intel_long(0))
        return 20;
    return 0;
}

namespace {
int write_bytes(EspWriter& w, const std::uint8_t* bytes, int count)
{
    for (int i = 0; i < count; ++i)
        if (std::fputc(bytes[i], w.stream()) == EOF)
            return 20;
    return 0;
}

int write_triple_floats(EspWriter& w, const Triple& t)
{
    if (w.write_intel_float(static_cast<float>(t.x)) || w.write_intel_float(static_cast<float>(t.y)) ||
        w.write_intel_float(static_cast<float>(t.z)))
        return 20;
    return 0;
}

int write_triple_radians(EspWriter& w, const Triple& t)
{
    if (w.write_intel_float(degrees_to_radians(t.x)) || w.write_intel_float(degrees_to_radians(t.y)) ||
        w.write_intel_float(degrees_to_radians(t.z)))
        return 20;
    return 0;
}

// Position, then rotation: DATA and DODT alike.
int write_placement(EspWriter& w, const char (&tag)[5], const Triple& pos, const Triple& rot)
{
    if (w.write_subrecord_head(tag, 24) || write_triple_floats(w, pos) || write_triple_radians(w, rot))
        return 20;
    return 0;
}

int write_reference_opening(EspWriter& w, int object_num, const Reference& ref)
{
    if (w.write_subrecord_head("FRMR", 4) || w.write_intel_long(object_num))
        return 20;
    if (w.write_string_subrecord("NAME", ref.object_name))
        return 20;
    if (ref.o_scale != 1.0f &&
        (w.write_subrecord_head("XSCL", 4) || w.write_intel_float(ref.o_scale)))
        return 20;
    return 0;
}
} // namespace

int write_cell_opening(EspWriter& w, std::string_view cell_name, const CellLighting& l,
                       long& for_rewrite)
{
    w.write_tag("CELL");
    for_rewrite = w.position();
    if (w.write_nulls(12))
        return 20;
    if (w.write_string_subrecord("NAME", cell_name))
        return 20;
    const std::uint8_t interior[4] = {1, 0, 0, 0};
    if (w.write_subrecord_head("DATA", 12) || write_bytes(w, interior, 4) || w.write_intel_long(0) ||
        w.write_intel_float(l.fog_density))
        return 20;
    if (w.write_subrecord_head("INTV", 4) || w.write_intel_long(0))
        return 20;
    const std::uint8_t zero = 0;
    if (w.write_subrecord_head("AMBI", 16) || write_bytes(w, l.ambient, 4) ||
        write_bytes(w, l.sunlight, 3) || write_bytes(w, &zero, 1) || write_bytes(w, l.fog, 3) ||
        write_bytes(w, &zero, 1) || w.write_intel_float(l.fog_density))
        return 20;
    return 0;
}

int write_reference(EspWriter& w, int object_num, const Reference& ref)
{
    if (write_reference_opening(w, object_num, ref) ||
        write_placement(w, "DATA", ref.trans_vec, ref.rot_vec))
        return 20;
    return 0;
}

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
