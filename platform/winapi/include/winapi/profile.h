// A profile file (key=value lines under [section] headers) read and written
// the way the Windows profile functions do it: section and key names match
// without regard to letter case, a missing key gives the caller's default, a
// write changes only the line of its key (or adds one), and every other line
// of the file stays as it was. Lines are bytes; the file is written with
// CR LF line ends and read with either line end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winapi {

// A decimal number as the profile file reads one: an optional sign and
// digits only, fitting an int. False (value unchanged) for anything else.
bool parse_integer(std::string_view text, int& value);

class ProfileFile {
public:
    // Reads the file. A file that does not exist, cannot be read or is not
    // a regular file (a device or a fifo) is taken as an empty one.
    explicit ProfileFile(std::string path);

    const std::string& path() const { return path_; }

    // The names of the sections in file order, each name once (as first
    // spelled).
    std::vector<std::string> section_names() const;

    // The value of the first key of that name in the first section of that
    // name, blanks trimmed and one pair of enclosing quotes removed; the
    // default when there is none.
    std::string read_string(std::string_view section, std::string_view key,
                            std::string_view default_value) const;
    // A decimal number (optional sign, digits only) that fits an int; the
    // default for anything else.
    int read_integer(std::string_view section, std::string_view key, int default_value) const;
    // True for a number other than 0, false for 0, the default otherwise.
    bool read_bool(std::string_view section, std::string_view key, bool default_value) const;

    // Sets key=value: replaces the key's line, or adds the line after the
    // last entry of the section, or appends a new section at the end.
    void write_string(std::string_view section, std::string_view key, std::string_view value);
    void write_integer(std::string_view section, std::string_view key, int value);
    void write_bool(std::string_view section, std::string_view key, bool value); // 1 or 0

    // Removes the section's header and every line up to the next header.
    void erase_section(std::string_view section);

    // Writes the lines back when something was changed (through a temporary
    // file renamed over the old one, so a failed write leaves the old file).
    // False when the write failed.
    bool flush();

private:
    struct Range {
        std::size_t header; // index of the header line
        std::size_t end;    // one past the last line of the section
    };
    bool find_section(std::string_view section, Range& r) const;
    bool find_key(const Range& r, std::string_view key, std::size_t& line) const;

    std::string path_;
    std::vector<std::string> lines_;
    bool changed_ = false;
};

} // namespace winapi
