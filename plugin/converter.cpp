#include "plugin/converter.h"

#include "common/output_file.h"

#include "common/random.h"
#include "common/seed_hold.h"
#include "common/text.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace plugin {

namespace {

// At most 254 characters of a cell text line are kept.
constexpr std::size_t max_line_chars = 254;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The bytes that common::trimmed takes off the ends of a field.
bool is_trimmed_byte(char c) { return static_cast<signed char>(c) <= 32; }

// common::trimmed, without its call in the usual cases: a line of a cell
// text file without blanks around it, and a field after the one blank
// that the field before has left.
std::string_view trimmed(std::string_view s)
{
    const std::size_t front = !s.empty() && s[0] == ' ' ? 1 : 0;
    if (s.size() > front && !is_trimmed_byte(s[front]) && !is_trimmed_byte(s.back()))
        return s.substr(front);
    return common::trimmed(s);
}

// A number of up to nine digits after an optional '-' at p, before end: a
// value that atoi_saturating reads as it stands. The end of the number, or
// nullptr for anything else.
const char* take_plain_number(const char* p, const char* end, int& value)
{
    const bool negative = p < end && *p == '-';
    p += negative ? 1 : 0;
    const char* const first = p;
    const char* const last = end - p > 9 ? p + 9 : end;
    int v = 0;
    for (; p < last && is_digit(*p); ++p)
        v = v * 10 + (*p - '0');
    if (p == first || (p < end && is_digit(*p)))
        return nullptr;
    value = negative ? -v : v;
    return p;
}

// A triple as every generator writes it, "<x y z>" with one blank between
// plain numbers, read in one pass. It gives what the general reading in
// parse_3vector gives: the three numbers, and the rest of s with the blanks
// at its end trimmed. False, s left as it was, for any other form.
bool take_plain_triple(std::string_view& s, Triple& vec_3)
{
    const char* p = s.data();
    const char* const end = p + s.size();
    Triple v;
    if (p == end || *p++ != '<')
        return false;
    const char separators[] = {' ', ' ', '>'};
    int* const fields[] = {&v.x, &v.y, &v.z};
    for (int i = 0; i < 3; ++i) {
        p = take_plain_number(p, end, *fields[i]);
        if (p == nullptr || p == end || *p++ != separators[i])
            return false;
    }
    std::string_view rest(p, static_cast<std::size_t>(end - p));
    while (!rest.empty() && is_trimmed_byte(rest.back()))
        rest.remove_suffix(1);
    vec_3 = v;
    s = rest;
    return true;
}

// The records are kept from line to line, so that their strings keep their
// room.
int build_reference(std::string_view line, int object_num, Reference& ref, EspWriter& w, std::FILE* err)
{
    if (parse_reference(line, ref, err))
        return 20;
    return write_reference(w, object_num, ref);
}

int build_tel_ref(std::string_view line, int object_num, DoorReference& ref, EspWriter& w, std::FILE* err)
{
    if (parse_tel_ref(line, ref, err))
        return 20;
    return write_door_reference(w, object_num, ref);
}

struct Pass {
    std::string_view keyword;
    bool door;
};

// The passes in their order, persistent references first; the keywords begin
// with different letters, so a line belongs to one pass at most.
constexpr Pass passes[] = {{"npc_ref ", false}, {"creature_ref ", false}, {"tel_door_ref ", true}, {"reference ", false}};
constexpr std::size_t persistent_pass_count = 3;

// A line of the cell text file that begins with a pass's keyword: the pass
// and the rest of the trimmed line after the keyword.
struct ReferenceLine {
    const Pass* pass;
    std::string_view rest; // in the file's bytes
    std::size_t number;    // counted from 1 over all lines of the file
};

// Splits the file into lines as common::LineReader reads them: a line ends at a
// line feed, its text ends at its first zero byte (as a C string would), a CR
// right before the line feed is dropped, at most max_line_chars bytes are
// kept, and a last line without a line feed counts. Keeps the lines that
// begin with a keyword.
std::vector<ReferenceLine> reference_lines(std::string_view bytes)
{
    std::vector<ReferenceLine> lines;
    lines.reserve(bytes.size() / 48); // a reference line is longer than that
    std::size_t number = 0;
    while (!bytes.empty()) {
        ++number;
        const std::size_t lf = bytes.find('\n');
        const std::string_view text = bytes.substr(0, lf);
        std::size_t n = std::min(std::min(text.size(), text.find('\0')), max_line_chars + 1);
        if (lf != std::string_view::npos && n > 0 && text[n - 1] == '\r')
            --n;
        const std::string_view line = trimmed(text.substr(0, std::min(n, max_line_chars)));
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);

        for (const Pass& pass : passes) {
            if (line.substr(0, pass.keyword.size()) == pass.keyword) {
                lines.push_back({&pass, line.substr(pass.keyword.size()), number});
                break;
            }
        }
    }
    return lines;
}

// One pass over the input: every line of the pass becomes a reference. A
// line that fails is named by its file (as given) and number.
int run_pass(const std::vector<ReferenceLine>& lines, const Pass& pass, EspWriter& w, int& object_count,
             const std::string& in_name, std::FILE* err)
{
    Reference ref;
    DoorReference door;
    for (const ReferenceLine& line : lines) {
        if (line.pass != &pass)
            continue;
        ++object_count;
        if (pass.door ? build_tel_ref(line.rest, object_count, door, w, err)
                      : build_reference(line.rest, object_count, ref, w, err)) {
            std::fputs(pass.door ? "build_tel_ref returned an error\n" : "build_reference returned an error\n", err);
            std::fprintf(err, "cell text file \"%s\", line %zu\n", in_name.c_str(), line.number);
            return 20;
        }
    }
    return 0;
}

// The header record and the cell record up to AMBI, with the cell's lighting.
int write_esp_header(EspWriter& w, const std::string& cell_name, common::Random& random)
{
    if (write_header_record(w, converter_master_file_name))
        return 20;
    return write_cell_opening(w, cell_name, draw_cell_lighting(random));
}

} // namespace

float decimal_to_float(std::string_view s)
{
    const std::size_t n = s.size();
    std::size_t p = 0;
    while (p < n && is_c_space(s[p]))
        ++p;
    const std::size_t start = p;
    if (p < n && (s[p] == '+' || s[p] == '-'))
        ++p;
    std::size_t digits = 0;
    while (p < n && is_digit(s[p]))
        ++p, ++digits;
    const std::size_t whole_digits = digits;
    const std::size_t whole_end = p;
    if (p < n && s[p] == '.') {
        std::size_t q = p + 1;
        std::size_t fraction = 0;
        while (q < n && is_digit(s[q]))
            ++q, ++fraction;
        if (digits + fraction > 0) {
            p = q;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    if (p < n && (s[p] == 'e' || s[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < n && (s[q] == '+' || s[q] == '-'))
            ++q;
        if (q < n && is_digit(s[q])) {
            while (q < n && is_digit(s[q]))
                ++q;
            p = q;
        }
    }
    // A whole number of up to 15 digits is exact in a double, as strtod
    // would read it (a scale is nearly always "1").
    if (p == whole_end && whole_digits <= 15) {
        double whole = 0;
        for (std::size_t i = p - whole_digits; i < p; ++i)
            whole = whole * 10 + (s[i] - '0');
        return static_cast<float>(s[start] == '-' ? -whole : whole);
    }
    // The prefix is plain decimal text, which strtod reads exactly as it stands.
    const std::string number(s.substr(start, p - start));
    double value = std::strtod(number.c_str(), nullptr);
    if (value > FLT_MAX)
        value = FLT_MAX;
    else if (value < -FLT_MAX)
        value = -FLT_MAX;
    return static_cast<float>(value);
}

int get_quoted_string(std::string_view& s, std::string& obj_name, std::FILE* err)
{
    if (s.size() < 2)
        return fail(err, "get_quoted_string: string to short or < 2 quotes\n");
    if (s[0] != '"')
        return fail(err, "get_quoted_string: no leading quote\n");
    const std::size_t end = s.find('"', 1);
    if (end == std::string_view::npos)
        return fail(err, "get_quoted_string: no ending quote\n");
    if (end == 1)
        return fail(err, "get_quoted_string: null string (2 quotes togther)\n");
    obj_name.assign(s.substr(1, end - 1));
    s.remove_prefix(end + 1);
    return 0;
}

int parse_float(std::string_view& s, float& f)
{
    // The scale of nearly every reference.
    if (s.size() >= 2 && s[0] == '1' && s[1] == ' ') {
        f = 1;
        s.remove_prefix(1);
        return 0;
    }
    const std::size_t blank = s.find(' ');
    if (blank == std::string_view::npos) {
        f = decimal_to_float(s);
        return 20;
    }
    f = decimal_to_float(s.substr(0, blank));
    s.remove_prefix(blank); // the blank stays; the caller trims it
    return 0;
}

int parse_3vector(std::string_view& s, Triple& vec_3, std::FILE* err)
{
    if (take_plain_triple(s, vec_3))
        return 0;
    if (s.empty() || s[0] != '<')
        return fail(err, "parse_3vector: no '<'\n");
    std::size_t blank = s.find(' ');
    if (blank == std::string_view::npos || blank == 1)
        return fail(err, "parse_3vector: first number too short or bad\n");
    vec_3.x = common::atoi_saturating(s.substr(1, blank - 1));
    s = common::trimmed(s.substr(blank + 1));

    blank = s.find(' ');
    if (blank == std::string_view::npos)
        return fail(err, "parse_3vector: second number too short or bad\n");
    vec_3.y = common::atoi_saturating(s.substr(0, blank));
    s = common::trimmed(s.substr(blank + 1));

    const std::size_t close = s.find('>');
    if (close == std::string_view::npos || close == 0)
        return fail(err, "parse_3vector: third number too short or bad\n");
    vec_3.z = common::atoi_saturating(s.substr(0, close));
    s.remove_prefix(close + 1);
    return 0;
}

int parse_reference(std::string_view& line, Reference& ref, std::FILE* err)
{
    line = trimmed(line);
    if (get_quoted_string(line, ref.object_name, err))
        return 20;
    line = trimmed(line);
    if (parse_float(line, ref.o_scale))
        return 20;
    line = trimmed(line);
    if (parse_3vector(line, ref.rot_vec, err))
        return 20;
    line = trimmed(line);
    return parse_3vector(line, ref.trans_vec, err);
}

int parse_tel_ref(std::string_view& line, DoorReference& ref, std::FILE* err)
{
    if (parse_reference(line, ref.door, err))
        return 20;
    line = trimmed(line);
    if (parse_3vector(line, ref.rot_markr, err))
        return 20;
    line = trimmed(line);
    if (parse_3vector(line, ref.trans_markr, err))
        return 20;
    line = trimmed(line);
    ref.is_interior = !line.empty();
    if (ref.is_interior)
        return get_quoted_string(line, ref.dest_name, err); // text after it is ignored
    return 0;
}

namespace {

// Reads the cell text file whole; 0, or 20 after its message.
int read_cell_text(const ProgramEnv& env, const std::string& in_name, std::string& bytes, struct stat& in_st)
{
    switch (read_input_file(env.path(in_name), bytes, in_st)) {
    case InputStatus::ok:
        return 0;
    case InputStatus::cannot_open:
        return fail_named(env.err, "Error opening input file", in_name);
    case InputStatus::not_regular:
        return fail_not_regular(env.err, "Error opening input file", in_name);
    case InputStatus::read_error:
        return fail_named(env.err, "error reading input file", in_name);
    }
    return 20;
}

// Creates the output under a temporary name and removes an earlier cell esp
// file at once, so that a run that fails leaves none behind for the joiner.
// An output that leads to the input or to the seed hold file is refused. 0,
// or 20 after its message.
int create_cell_esp(const ProgramEnv& env, const std::string& out_name, const struct stat& in_st, common::OutputFile& out)
{
    const char* what = "Error creating esp file";
    if (!out.create(env.path(out_name)))
        return fail_output(env.err, what, out_name, out.place());
    if (refuse_own_file(env, out, what, out_name, in_st, "input file"))
        return 20;
    std::setvbuf(out.stream(), nullptr, _IONBF, 0); // written in one piece from our own buffer
    if (!out.remove_earlier())
        return fail_named(env.err, what, out_name);
    return 0;
}

// The header and the cell record with every reference of the lines, the
// persistent passes first; 0, or 20 after its message.
int write_cell_records(EspWriter& w, const std::vector<ReferenceLine>& lines, const std::string& cell_name,
                       common::Random& random, const std::string& in_name, std::FILE* err)
{
    if (write_esp_header(w, cell_name, random))
        return fail(err, "error writing ESP header to output file\n");

    int object_count = 0;
    for (std::size_t p = 0; p < persistent_pass_count; ++p) {
        if (run_pass(lines, passes[p], w, object_count, in_name, err))
            return 20;
    }

    // NAM0 holds the number of temporary references, the lines of the last
    // pass (a line that fails to parse fails the run).
    const Pass& temporary_pass = passes[persistent_pass_count];
    const auto temporary = std::count_if(lines.begin(), lines.end(),
                                         [&](const ReferenceLine& line) { return line.pass == &temporary_pass; });
    if (w.write_long_subrecord("NAM0", static_cast<std::int32_t>(temporary)))
        return fail(err, "error 1 writing NAM0 chunk\n");
    return run_pass(lines, temporary_pass, w, object_count, in_name, err);
}

} // namespace

int ressly4_main(const std::vector<std::string>& args, const ProgramEnv& env)
{
    std::FILE* err = env.err;
    if (args.size() != 4)
        return fail(err, "usage: ressly4 <in_text_file> <out_esp_file> \"cell name\"\n");
    const std::string& in_name = args[1];
    const std::string& out_name = args[2];
    const std::string& cell_name = args[3];

    // The input is read once, whole; the passes go over its reference lines.
    std::string bytes;
    struct stat in_st;
    if (read_cell_text(env, in_name, bytes, in_st))
        return 20;
    const std::vector<ReferenceLine> lines = reference_lines(bytes);

    common::OutputFile out;
    if (create_cell_esp(env, out_name, in_st, out))
        return 20;

    // The rand generator, seeded from the clock and the seed hold file.
    const common::Warn warnings = [err](const char* message) { std::fputs(message, err); };
    const std::string seed_file = env.path(common::seed_file_name);
    const std::uint32_t hold = common::read_seed_hold(seed_file.c_str(), warnings);
    const std::uint32_t now = env.clock();
    std::fprintf(env.out, "mixed random seed is: %u\n", static_cast<unsigned>(now ^ hold));
    const std::unique_ptr<common::ByteSource> source =
        common::seed_family(common::RandomFamily::rand_generator, now, hold);
    common::Random random(*source);

    // The esp file is built whole in memory and written in one piece: the
    // esp file of a cell text file is about a third larger than it.
    std::string esp;
    esp.reserve(header_record_length + bytes.size() + bytes.size() / 2 + 1024);
    EspWriter w(esp);
    if (write_cell_records(w, lines, cell_name, random, in_name, err))
        return 20;

    // The cell record's size is filled in, and the file goes out.
    if (w.end_record() || std::fwrite(esp.data(), esp.size(), 1, out.stream()) != 1)
        return fail(err, "write error at very end of processing.  FUCK!\n");
    if (!out.commit())
        return fail_named(err, "error writing esp file", out_name);

    common::write_seed_hold(seed_file.c_str(), common::next_seed_hold(common::RandomFamily::rand_generator, *source),
                          warnings);
    return 0;
}

} // namespace plugin
