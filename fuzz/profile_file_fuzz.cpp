// The profile file, as a round trip. An input is a value (its first line)
// and a profile file (the rest). The file is read, one key is written (a
// key of one of its sections, or a new one; which one the first byte of the
// value picks), the file is flushed and read back: the key reads as the
// value, every other key and section reads as before, and the file's lines
// are the old ones with the key's line replaced or added.
#include "fuzz_support.h"

#include "common/text.h"
#include "winapi/files.h"
#include "winapi/profile.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The keys of the file's entry lines, as far as they can be written back
// as keys (a key line may not read as a header or a comment).
std::vector<std::string> entry_keys(const std::vector<std::string>& lines)
{
    std::vector<std::string> keys;
    for (const std::string& line : lines) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string_view key = trimmed(std::string_view(line).substr(0, eq));
        if (!key.empty() && key.front() != '[' && key.front() != ';')
            keys.emplace_back(key);
    }
    return keys;
}

// A value that reads back as itself: no line end, no blanks at its ends,
// not enclosed in a pair of quotes.
std::string value_of(std::string_view first_line)
{
    std::string value;
    for (char c : first_line)
        if (c != '\r' && c != '\n')
            value += c;
    std::string_view v = trimmed(value);
    while (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = trimmed(v.substr(0, v.size() - 1));
    return std::string(v);
}

// The lines after the write are the lines before with one line replaced,
// one line added, or a header and an entry added at the end.
bool one_line_changed(const std::vector<std::string>& old_lines, const std::vector<std::string>& new_lines)
{
    const std::size_t n = old_lines.size();
    if (new_lines.size() < n || new_lines.size() > n + 2)
        return false;
    std::size_t first = 0;
    while (first < n && old_lines[first] == new_lines[first])
        ++first;
    const auto tail_equal = [&](std::size_t old_from, std::size_t new_from) {
        return std::equal(old_lines.begin() + static_cast<std::ptrdiff_t>(old_from), old_lines.end(),
                          new_lines.begin() + static_cast<std::ptrdiff_t>(new_from), new_lines.end());
    };
    switch (new_lines.size() - n) {
    case 0:
        return first == n || tail_equal(first + 1, first + 1); // replaced (or already as written)
    case 1:
        return tail_equal(first, first + 1); // inserted
    default:
        return first == n; // a new section at the end
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lf = input.find('\n');
    const std::string value = value_of(input.substr(0, lf));
    const std::string_view file = lf == std::string_view::npos ? std::string_view() : input.substr(lf + 1);
    const unsigned pick = size > 0 ? data[0] : 0;

    const auto& dir = fuzz::scratch();
    const std::string path = (dir / "Quellart.ini").string();
    fuzz::write_file(path, file);
    std::vector<std::string> old_lines;
    FUZZ_CHECK(winapi::read_lines(path, old_lines));

    winapi::ProfileFile profile(path);
    std::vector<std::string> sections = profile.section_names();
    std::vector<std::string> keys = entry_keys(old_lines);
    const std::string section = pick % (sections.size() + 1) < sections.size() ? sections[pick % (sections.size() + 1)]
                                                                                : std::string("settings");
    const std::string key =
        (pick / 7) % (keys.size() + 1) < keys.size() ? keys[(pick / 7) % (keys.size() + 1)] : std::string("DefaultDir");
    sections.push_back("settings");
    keys.push_back("DefaultDir");

    const char* missing = "\x01 missing";
    std::vector<std::string> old_values;
    for (const auto& s : sections)
        for (const auto& k : keys)
            old_values.push_back(profile.read_string(s, k, missing));
    const std::vector<std::string> old_sections = profile.section_names();

    profile.write_string(section, key, value);
    FUZZ_CHECK(profile.flush());

    const winapi::ProfileFile back(path);
    FUZZ_CHECK(back.read_string(section, key, missing) == value);
    std::size_t i = 0;
    for (const auto& s : sections)
        for (const auto& k : keys) {
            const bool written = common::iequals(trimmed(s), trimmed(section)) && common::iequals(k, key);
            FUZZ_CHECK(written || back.read_string(s, k, missing) == old_values[i]);
            ++i;
        }
    std::vector<std::string> new_sections = back.section_names();
    bool had_section = false;
    for (const auto& s : old_sections)
        had_section = had_section || common::iequals(s, section);
    if (!had_section) {
        FUZZ_CHECK(!new_sections.empty() && new_sections.back() == section);
        new_sections.pop_back();
    }
    FUZZ_CHECK(new_sections == old_sections);

    std::vector<std::string> new_lines;
    FUZZ_CHECK(winapi::read_lines(path, new_lines));
    FUZZ_CHECK(one_line_changed(old_lines, new_lines));
    return 0;
}
