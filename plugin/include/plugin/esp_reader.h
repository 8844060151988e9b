// Reading esp files: the joiner's little-endian reader, and a checking reader
// that lists the records, cells and references of a whole file (used by the
// tests and by anything that wants to look inside an esp file written here).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plugin {

// Four bytes, least significant first, into *n; 0, or 20 when fewer than
// four bytes were read.
[[nodiscard]] int read_intel_long(std::FILE* f, std::uint32_t* n);

struct EspReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Subrecord {
    std::string tag;
    std::string data;
};

struct Record {
    std::string tag;
    std::uint32_t header_field = 0;
    std::uint32_t flags = 0;
    std::vector<Subrecord> subrecords;
};

// Splits a file into records and subrecords; throws EspReadError when a
// record or subrecord runs past the end of the file or of its record.
std::vector<Record> read_records(const std::filesystem::path& file);

// The fields of a TES3 header record.
struct EspHeader {
    float version = 0;
    std::uint32_t file_type = 0;
    std::string author;      // 32 bytes as stored
    std::string description; // 256 bytes as stored
    std::uint32_t number_of_records = 0;
    std::vector<std::string> masters;
    std::vector<std::uint64_t> master_sizes;
};

struct Placement {
    float pos[3] = {};
    float rot[3] = {}; // radians
};

struct CellReference {
    std::int32_t index = 0;
    std::string object_id;
    std::optional<float> scale;                  // XSCL
    std::optional<Placement> destination;        // DODT
    std::optional<std::string> destination_cell; // DNAM
    Placement placement;                         // DATA
    bool persistent = false;                     // before NAM0
};

struct CellRecord {
    std::string name;
    std::uint32_t flags = 0; // DATA's first value
    float fog_density = 0;   // DATA's third value
    std::int32_t intv = 0;
    std::uint8_t ambient[4] = {};
    std::uint8_t sunlight[4] = {};
    std::uint8_t fog[4] = {};
    float ambi_fog_density = 0;
    std::optional<std::int32_t> nam0;
    std::vector<CellReference> references;
};

struct EspContents {
    EspHeader header;
    std::vector<CellRecord> cells;
    std::vector<Record> other_records; // records that are neither TES3 nor CELL
};

EspHeader parse_header(const Record& record);
CellRecord parse_cell(const Record& record);

// The header, the cells with their references and any other records of a
// file; throws EspReadError when the file is not laid out as the converter
// and the joiner write it (first record TES3, known subrecords with their
// sizes, zero-terminated strings).
EspContents read_esp_contents(const std::filesystem::path& file);

} // namespace plugin
