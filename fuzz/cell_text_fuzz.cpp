// The converter over a cell text file: an accepted file gives a cell esp
// file that the project's esp reader takes (one header naming
// Morrowind.esm, one cell of the given name, references numbered in pass
// order, NAM0 counting the references after it) whose every reference holds
// what its line says, as an independent reading of the lines here finds it;
// a refused file is one that this reading refuses too, the converter names
// the line that failed, and it leaves no esp file, no temporary file and the
// seed hold file as it was. Every run leaves the process's open descriptors
// as it found them, as batchrun, which runs the converter lines inside
// itself, needs.
#include "fuzz_support.h"

#include "plugin/converter.h"
#include "plugin/esp_reader.h"

#include <cfloat>
#include <climits>
#include <cstring>
#include <optional>

namespace {

// The cell text format, read from its description: a line ends at a line
// feed (a carriage return right before it is dropped), at its first zero
// byte and after 254 characters; bytes up to 32 (and above 127) around it
// are trimmed; fields are separated by blanks.

bool trimmed_byte(char c) { return static_cast<signed char>(c) <= 32; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && trimmed_byte(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && trimmed_byte(s.back()))
        s.remove_suffix(1);
    return s;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A whole number as atoi reads it, held to the int range.
int whole(std::string_view s)
{
    std::size_t p = 0;
    while (p < s.size() && (s[p] == ' ' || (s[p] >= '\t' && s[p] <= '\r')))
        ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-'))
        negative = s[p++] == '-';
    long long value = 0;
    for (; p < s.size() && is_digit(s[p]); ++p)
        value = std::min(value * 10 + (s[p] - '0'), 1LL << 32);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The decimal number at the front of s (no hexadecimal, infinity or NaN
// forms; none gives 0), as strtod reads it, rounded to float and held to the
// float range.
float decimal(std::string_view s)
{
    std::size_t p = 0;
    while (p < s.size() && (s[p] == ' ' || (s[p] >= '\t' && s[p] <= '\r')))
        ++p;
    const std::size_t start = p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-'))
        ++p;
    std::size_t digits = 0;
    for (; p < s.size() && is_digit(s[p]); ++p)
        ++digits;
    if (p < s.size() && s[p] == '.') {
        std::size_t q = p + 1, fraction = 0;
        for (; q < s.size() && is_digit(s[q]); ++q)
            ++fraction;
        if (digits + fraction > 0) {
            digits += fraction;
            p = q;
        }
    }
    if (digits == 0)
        return 0;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < s.size() && (s[q] == '+' || s[q] == '-'))
            ++q;
        if (q < s.size() && is_digit(s[q])) {
            while (q < s.size() && is_digit(s[q]))
                ++q;
            p = q;
        }
    }
    const double value = std::strtod(std::string(s.substr(start, p - start)).c_str(), nullptr);
    return static_cast<float>(std::clamp(value, -double(FLT_MAX), double(FLT_MAX)));
}

bool quoted(std::string_view& s, std::string& text)
{
    if (s.size() < 2 || s[0] != '"')
        return false;
    const std::size_t end = s.find('"', 1);
    if (end == std::string_view::npos || end == 1)
        return false;
    text = std::string(s.substr(1, end - 1));
    s.remove_prefix(end + 1);
    return true;
}

// "<x y z>": the first two numbers end at a blank, the third at ">".
bool triple(std::string_view& s, int (&v)[3])
{
    if (s.empty() || s[0] != '<')
        return false;
    std::size_t blank = s.find(' ');
    if (blank == std::string_view::npos || blank == 1)
        return false;
    v[0] = whole(s.substr(1, blank - 1));
    s = trim(s.substr(blank + 1));
    blank = s.find(' ');
    if (blank == std::string_view::npos)
        return false;
    v[1] = whole(s.substr(0, blank));
    s = trim(s.substr(blank + 1));
    const std::size_t close = s.find('>');
    if (close == std::string_view::npos || close == 0)
        return false;
    v[2] = whole(s.substr(0, close));
    s.remove_prefix(close + 1);
    return true;
}

struct Expected {
    std::string id;
    float scale = 1;
    int rot[3] = {}, pos[3] = {};
    bool door = false;
    int dest_rot[3] = {}, dest_pos[3] = {};
    std::optional<std::string> dest_cell;
};

// The fields of a line after its keyword; false when a field is missing or
// malformed.
bool fields(std::string_view s, bool door, Expected& e)
{
    s = trim(s);
    if (!quoted(s, e.id))
        return false;
    s = trim(s);
    const std::size_t blank = s.find(' ');
    if (blank == std::string_view::npos)
        return false;
    e.scale = decimal(s.substr(0, blank));
    s = trim(s.substr(blank));
    if (!triple(s, e.rot))
        return false;
    s = trim(s);
    if (!triple(s, e.pos))
        return false;
    e.door = door;
    if (!door)
        return true;
    s = trim(s);
    if (!triple(s, e.dest_rot))
        return false;
    s = trim(s);
    if (!triple(s, e.dest_pos))
        return false;
    s = trim(s);
    if (s.empty())
        return true;
    e.dest_cell.emplace();
    return quoted(s, *e.dest_cell);
}

struct Reading {
    std::vector<Expected> references; // in the order they are numbered
    std::size_t temporary = 0;        // the "reference" lines, after NAM0
    std::size_t failed_line = 0;      // the first line refused, in pass order; 0 for none
};

Reading read_cell_text(std::string_view bytes)
{
    std::vector<std::pair<std::size_t, std::string_view>> lines; // number, trimmed text
    for (std::size_t number = 1; !bytes.empty(); ++number) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = line.substr(0, std::min(line.find('\0'), std::size_t{254}));
        lines.emplace_back(number, trim(line));
    }
    static const struct {
        std::string_view keyword;
        bool door;
    } passes[] = {{"npc_ref ", false}, {"creature_ref ", false}, {"tel_door_ref ", true}, {"reference ", false}};
    Reading r;
    for (const auto& pass : passes)
        for (const auto& [number, text] : lines) {
            if (text.substr(0, pass.keyword.size()) != pass.keyword)
                continue;
            Expected e;
            if (!fields(text.substr(pass.keyword.size()), pass.door, e)) {
                r.failed_line = number;
                return r;
            }
            r.references.push_back(std::move(e));
            if (pass.keyword == "reference ")
                ++r.temporary;
        }
    return r;
}

float radians(int degrees) { return static_cast<float>(static_cast<double>(degrees) * 3.141592653589793 / 180.0); }

void check_placement(const plugin::Placement& p, const int (&rot)[3], const int (&pos)[3])
{
    for (int i = 0; i < 3; ++i) {
        FUZZ_CHECK(p.pos[i] == static_cast<float>(pos[i]));
        FUZZ_CHECK(p.rot[i] == radians(rot[i]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto& dir = fuzz::scratch();
    const std::string hold = "\x01\x02\x03\x04";
    fuzz::write_file(dir / "cell.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::write_file(dir / "seedhold.dat", hold);
    const auto before = fuzz::snapshot(dir);

    char* messages = nullptr;
    std::size_t messages_size = 0;
    std::FILE* err = ::open_memstream(&messages, &messages_size);
    plugin::ProgramEnv env;
    env.dir = dir;
    env.clock = [] { return fuzz::fixed_clock; };
    env.out = fuzz::null_stream();
    env.err = err;
    const std::string cell_name = "Fuzz, (0, 0)";
    const std::size_t descriptors = fuzz::open_descriptors();
    const int status = plugin::ressly4_main({"ressly4", "cell.txt", "cell.esp", cell_name}, env);
    FUZZ_CHECK(fuzz::open_descriptors() == descriptors);
    std::fclose(err);
    const std::string message(messages, messages_size);
    std::free(messages);

    const Reading reading = read_cell_text(std::string_view(reinterpret_cast<const char*>(data), size));
    if (status != 0) {
        FUZZ_CHECK(status == 20);
        FUZZ_CHECK(reading.failed_line != 0);
        const std::string named = "cell text file \"cell.txt\", line " + std::to_string(reading.failed_line) + "\n";
        FUZZ_CHECK(message.size() >= named.size() && message.compare(message.size() - named.size(), named.size(), named) == 0);
        FUZZ_CHECK(fuzz::snapshot(dir) == before);
        return 0;
    }
    FUZZ_CHECK(reading.failed_line == 0);
    auto after = fuzz::snapshot(dir);
    FUZZ_CHECK(after.size() == 3 && after.count("cell.esp") == 1);
    FUZZ_CHECK(after["cell.txt"] == before.at("cell.txt"));
    FUZZ_CHECK(after["seedhold.dat"].size() == 4);
    try {
        const plugin::EspContents esp = plugin::read_esp_contents(dir / "cell.esp");
        FUZZ_CHECK(esp.header.masters == std::vector<std::string>{"Morrowind.esm"});
        FUZZ_CHECK(esp.cells.size() == 1 && esp.other_records.empty());
        const plugin::CellRecord& cell = esp.cells.front();
        FUZZ_CHECK(cell.name == cell_name);
        FUZZ_CHECK(cell.nam0.has_value());
        FUZZ_CHECK(cell.references.size() == reading.references.size());
        FUZZ_CHECK(*cell.nam0 == static_cast<std::int32_t>(reading.temporary));
        const std::size_t persistent = reading.references.size() - reading.temporary;
        for (std::size_t i = 0; i < cell.references.size(); ++i) {
            const plugin::CellReference& ref = cell.references[i];
            const Expected& line = reading.references[i];
            FUZZ_CHECK(ref.index == static_cast<std::int32_t>(i + 1));
            FUZZ_CHECK(ref.persistent == (i < persistent));
            FUZZ_CHECK(ref.object_id == line.id);
            FUZZ_CHECK(line.scale == 1.0f ? !ref.scale : ref.scale && *ref.scale == line.scale);
            check_placement(ref.placement, line.rot, line.pos);
            FUZZ_CHECK(ref.destination.has_value() == line.door);
            if (line.door)
                check_placement(*ref.destination, line.dest_rot, line.dest_pos);
            FUZZ_CHECK(ref.destination_cell == line.dest_cell);
        }
    } catch (const plugin::EspReadError& e) {
        std::fprintf(stderr, "cell esp file not well formed: %s\n", e.what());
        std::abort();
    }
    return 0;
}
