/*
 * Turns the bytes of an esp file into checked structures. read_esp_contents loads the whole file,
 * read_records cuts it into records and subrecords by their stored sizes, and parse_header and
 * parse_cell then give meaning to the subrecord bytes. A broken layout ends in an EspReadError, so
 * a caller gets a full result or an exception. The helpers le32 and float_at do no bounds checks,
 * so the length has to be checked before they are called. read_intel_long stands apart: it reads
 * from an open stream and reports by status.
 */
#include "plugin/esp_reader.h"
#include "plugin/program_env.h"

#include <cstring>

namespace plugin {

// Building the number by shifts gives the same result on any host byte order. A short read leaves
// *n as it was, so the status must be looked at first.
int read_intel_long(std::FILE* f, std::uint32_t* n)
{
    unsigned char bytes[4];
    if (std::fread(bytes, 1, sizeof bytes, f) != sizeof bytes)
        return 20;
    *n = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return 0;
}

namespace {

// s must hold four bytes from at. The step through unsigned char matters where char is signed:
// 0xFF would otherwise widen to 0xFFFFFFFF and swamp the upper bytes. Bytes 2C 01 00 00 give
// 0x12C, which is 300.
std::uint32_t le32(const std::string& s, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}

float float_at(const std::string& s, std::size_t at)
{
    const std::uint32_t bits = le32(s, at);
    float f;
    // Copies the bit pattern; a numeric conversion would turn 0x3F800000 into 1065353216 instead
    // of 1.0.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string read_whole_file(const std::filesystem::path& file)
{
    InputFile f(std::fopen(file.c_str(), "rb"));
    if (!f)
        throw EspReadError("cannot open " + file.string());
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
        bytes.append(buffer, got);
    // fread returns 0 both at the end of the file and on an error, so ferror is needed to tell a
    // complete file from one cut short.
    if (std::ferror(f.get()))
        throw EspReadError("read error in " + file.string());
    return bytes;
}

void expect_size(const Subrecord& sub, std::size_t size, const std::string& where)
{
    if (sub.data.size() != size)
        throw EspReadError(where + ": " + sub.tag + " holds " + std::to_string(sub.data.size()) +
                           " bytes, not " + std::to_string(size));
}

// A string subrecord: its bytes up to the one zero byte that ends it.
std::string zstring(const Subrecord& sub, const std::string& where)
{
    // A lone zero byte passes and gives an empty string; no bytes at all, or a zero before the
    // last byte, throws.
    if (sub.data.empty() || sub.data.back() != '\0' || sub.data.find('\0') != sub.data.size() - 1)
        throw EspReadError(where + ": " + sub.tag + " is not one zero-terminated string");
    return sub.data.substr(0, sub.data.size() - 1);
}

Placement placement(const Subrecord& sub, const std::string& where)
{
    // Six floats: position at offsets 0, 4 and 8, rotation at 12, 16 and 20.
    expect_size(sub, 24, where);
    Placement p;
    for (int i = 0; i < 3; ++i) {
        p.pos[i] = float_at(sub.data, 4 * i);
        p.rot[i] = float_at(sub.data, 12 + 4 * i);
    }
    return p;
}

} // namespace

std::vector<Record> read_records(const std::filesystem::path& file)
{
    const std::string bytes = read_whole_file(file);
    std::vector<Record> records;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Built before at moves on, so errors inside the record still report where the record
        // starts.
        const std::string where = file.string() + " at byte " + std::to_string(at);
        if (bytes.size() - at < 16)
            throw EspReadError(where + ": record head runs past the end of the file");
        Record r;
        r.tag = bytes.substr(at, 4);
        const std::uint64_t size = le32(bytes, at + 4);
        r.header_field = le32(bytes, at + 8);
        r.flags = le32(bytes, at + 12);
        at += 16;
        // at never exceeds bytes.size(), so the subtraction cannot wrap. The size leaves out the
        // 16 head bytes: a record of size 12 takes 28 bytes in the file.
        if (size > bytes.size() - at)
            throw EspReadError(where + ": " + r.tag + " record runs past the end of the file");
        const std::size_t end = at + static_cast<std::size_t>(size);
        while (at < end) {
            if (end - at < 8)
                throw EspReadError(where + ": subrecord head runs past the end of its " + r.tag + " record");
            Subrecord sub;
            sub.tag = bytes.substr(at, 4);
            const std::uint64_t sub_size = le32(bytes, at + 4);
            at += 8;
            // The limit is the record's end, not the file's, so a subrecord cannot reach into the
            // next record. When the checks pass, the loop stops with at exactly on end, where the
            // next record head begins.
            if (sub_size > end - at)
                throw EspReadError(where + ": " + sub.tag + " runs past the end of its " + r.tag + " record");
            sub.data = bytes.substr(at, static_cast<std::size_t>(sub_size));
            at += static_cast<std::size_t>(sub_size);
            r.subrecords.push_back(std::move(sub));
        }
        records.push_back(std::move(r));
    }
    return records;
}

// Subrecords may come in any order here, but an unknown tag throws. masters and master_sizes grow
// separately, so their entries pair up by index only if each MAST has its own DATA in the same
// order.
EspHeader parse_header(const Record& record)
{
    const std::string where = "TES3 record";
    if (record.tag != "TES3")
        throw EspReadError("not a TES3 record: " + record.tag);
    EspHeader h;
    for (const Subrecord& sub : record.subrecords) {
        if (sub.tag == "HEDR") {
            // 4 + 4 + 32 + 256 + 4 bytes, which puts the fields at offsets 0, 4, 8, 40 and 296.
            expect_size(sub, 300, where);
            h.version = float_at(sub.data, 0);
            h.file_type = le32(sub.data, 4);
            h.author = sub.data.substr(8, 32);
            h.description = sub.data.substr(40, 256);
            h.number_of_records = le32(sub.data, 296);
        } else if (sub.tag == "MAST") {
            h.masters.push_back(zstring(sub, where));
        } else if (sub.tag == "DATA") {
            expect_size(sub, 8, where);
            h.master_sizes.push_back(static_cast<std::uint64_t>(le32(sub.data, 0)) |
                                     static_cast<std::uint64_t>(le32(sub.data, 4)) << 32);
        } else {
            throw EspReadError(where + ": unexpected subrecord " + sub.tag);
        }
    }
    return h;
}

// NAME, DATA, INTV and AMBI must open the record in that order. References and at most one NAM0
// then follow until the subrecords run out.
CellRecord parse_cell(const Record& record)
{
    if (record.tag != "CELL")
        throw EspReadError("not a CELL record: " + record.tag);
    CellRecord cell;
    const auto& subs = record.subrecords;
    std::size_t i = 0;
    // Steps past the next subrecord if it has the wanted tag. cell is captured by reference, so
    // messages carry its name once NAME has been read and an empty one before.
    auto expect = [&](const char* tag) -> const Subrecord& {
        if (i >= subs.size() || subs[i].tag != tag)
            throw EspReadError("CELL record \"" + cell.name + "\": expected " + tag +
                               (i < subs.size() ? " but found " + subs[i].tag : " but the record ends"));
        return subs[i++];
    };
    cell.name = zstring(expect("NAME"), "CELL record");
    const std::string where = "CELL record \"" + cell.name + "\"";
    const Subrecord& data = expect("DATA");
    expect_size(data, 12, where);
    cell.flags = le32(data.data, 0);
    // The four bytes at offset 4 are skipped; their value is not kept.
    cell.fog_density = float_at(data.data, 8);
    const Subrecord& intv = expect("INTV");
    expect_size(intv, 4, where);
    cell.intv = static_cast<std::int32_t>(le32(intv.data, 0));
    const Subrecord& ambi = expect("AMBI");
    expect_size(ambi, 16, where);
    for (int b = 0; b < 4; ++b) {
        cell.ambient[b] = static_cast<std::uint8_t>(ambi.data[b]);
        cell.sunlight[b] = static_cast<std::uint8_t>(ambi.data[4 + b]);
        cell.fog[b] = static_cast<std::uint8_t>(ambi.data[8 + b]);
    }
    cell.ambi_fog_density = float_at(ambi.data, 12);

    while (i < subs.size()) {
        if (subs[i].tag == "NAM0") {
            if (cell.nam0)
                throw EspReadError(where + ": a second NAM0");
            expect_size(subs[i], 4, where);
            cell.nam0 = static_cast<std::int32_t>(le32(subs[i].data, 0));
            ++i;
            continue;
        }
        CellReference ref;
        // NAM0 divides the list: references before it are persistent, later ones are not. In a
        // cell without NAM0 all of them are persistent.
        ref.persistent = !cell.nam0.has_value();
        const Subrecord& frmr = expect("FRMR");
        expect_size(frmr, 4, where);
        ref.index = static_cast<std::int32_t>(le32(frmr.data, 0));
        ref.object_id = zstring(expect("NAME"), where);
        // Without XSCL, scale stays empty rather than becoming 1.0.
        if (i < subs.size() && subs[i].tag == "XSCL") {
            expect_size(subs[i], 4, where);
            ref.scale = float_at(subs[i].data, 0);
            ++i;
        }
        // DNAM is taken only straight after DODT; without a DODT it meets the expect for DATA
        // below and throws.
        if (i < subs.size() && subs[i].tag == "DODT") {
            ref.destination = placement(subs[i++], where);
            if (i < subs.size() && subs[i].tag == "DNAM")
                ref.destination_cell = zstring(subs[i++], where);
        }
        ref.placement = placement(expect("DATA"), where);
        cell.references.push_back(std::move(ref));
    }
    return cell;
}

// An empty file passes read_records but throws here. One bad cell fails the whole file, with no
// partial contents.
EspContents read_esp_contents(const std::filesystem::path& file)
{
    const std::vector<Record> records = read_records(file);
    if (records.empty() || records.front().tag != "TES3")
        throw EspReadError(file.string() + " does not begin with a TES3 record");
    EspContents contents;
    contents.header = parse_header(records.front());
    for (std::size_t r = 1; r < records.size(); ++r) {
        if (records[r].tag == "CELL")
            contents.cells.push_back(parse_cell(records[r]));
        else
            contents.other_records.push_back(records[r]);
    }
    return contents;
}

} // namespace plugin
