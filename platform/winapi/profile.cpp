#include "winapi/profile.h"

#include "winapi/files.h"

#include "common/file_text.h"
#include "common/text.h"

#include <charconv>
#include <climits>

namespace winapi {

namespace {

std::string_view trim(std::string_view s) { return common::trim(s, " \t\r\n\v\f"); }

// The section name of a header line "[name]", or false for any other line.
bool header_name(std::string_view line, std::string_view& name)
{
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return false;
    const auto close = line.find(']');
    name = trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return true;
}

// Key and value of an entry line "key=value"; comments and other lines are
// no entries.
bool entry(std::string_view line, std::string_view& key, std::string_view& value)
{
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';')
        return false;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = trim(line.substr(0, eq));
    value = trim(line.substr(eq + 1));
    return true;
}

std::string entry_line(std::string_view key, std::string_view value)
{
    std::string s(key);
    s += '=';
    s += value;
    return s;
}

} // namespace

bool parse_integer(std::string_view text, int& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    value = v;
    return true;
}

ProfileFile::ProfileFile(std::string path) : path_(std::move(path))
{
    if (!read_lines(path_, lines_))
        lines_.clear();
}

bool ProfileFile::find_section(std::string_view section, Range& r) const
{
    const std::string_view wanted = trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view name;
        if (!header_name(lines_[i], name) || !common::iequals(name, wanted))
            continue;
        std::size_t end = i + 1;
        std::string_view other;
        while (end < lines_.size() && !header_name(lines_[end], other))
            ++end;
        r = {i, end};
        return true;
    }
    return false;
}

bool ProfileFile::find_key(const Range& r, std::string_view key, std::size_t& line) const
{
    const std::string_view wanted = trim(key);
    for (std::size_t i = r.header + 1; i < r.end; ++i) {
        std::string_view k, v;
        if (entry(lines_[i], k, v) && common::iequals(k, wanted)) {
            line = i;
            return true;
        }
    }
    return false;
}

std::vector<std::string> ProfileFile::section_names() const
{
    std::vector<std::string> names;
    for (const auto& l : lines_) {
        std::string_view name;
        if (!header_name(l, name))
            continue;
        bool seen = false;
        for (const auto& n : names)
            seen = seen || common::iequals(n, name);
        if (!seen)
            names.emplace_back(name);
    }
    return names;
}

std::string ProfileFile::read_string(std::string_view section, std::string_view key,
                                     std::string_view default_value) const
{
    Range r;
    std::size_t line;
    if (!find_section(section, r) || !find_key(r, key, line))
        return std::string(default_value);
    std::string_view k, v;
    entry(lines_[line], k, v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

int ProfileFile::read_integer(std::string_view section, std::string_view key, int default_value) const
{
    int value = default_value;
    parse_integer(read_string(section, key, ""), value);
    return value;
}

bool ProfileFile::read_bool(std::string_view section, std::string_view key, bool default_value) const
{
    return read_integer(section, key, default_value ? 1 : 0) != 0;
}

void ProfileFile::write_string(std::string_view section, std::string_view key, std::string_view value)
{
    changed_ = true;
    Range r;
    if (!find_section(section, r)) {
        lines_.push_back("[" + std::string(trim(section)) + "]");
        lines_.push_back(entry_line(trim(key), value));
        return;
    }
    std::size_t line;
    if (find_key(r, key, line)) {
        lines_[line] = entry_line(trim(key), value);
        return;
    }
    // After the last line of the section that is not empty, so that the
    // blank lines between two sections stay between them.
    std::size_t at = r.end;
    while (at > r.header + 1 && trim(lines_[at - 1]).empty())
        --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), entry_line(trim(key), value));
}

void ProfileFile::write_integer(std::string_view section, std::string_view key, int value)
{
    write_string(section, key, std::to_string(value));
}

void ProfileFile::write_bool(std::string_view section, std::string_view key, bool value)
{
    write_string(section, key, value ? "1" : "0");
}

void ProfileFile::erase_section(std::string_view section)
{
    Range r;
    while (find_section(section, r)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(r.header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(r.end));
        changed_ = true;
    }
}

bool ProfileFile::flush()
{
    if (!changed_)
        return true;
    if (!write_lines(path_, lines_))
        return false;
    changed_ = false;
    return true;
}

} // namespace winapi
