// The generator ini file: file names, delete switch and object lists.
#pragma once

namespace core {

struct Run;

// What parse_ini found of the generator ini file.
enum class IniFile {
    read,       // read to its end
    missing,    // it did not open: every setting keeps its default
    read_error, // it could not be read, or not to its end: what was read stands
};

// Reads the style's generator ini file from the run's folder; a missing or
// unreadable one gets its message ("parse_ini: missing X.ini file - using
// defaults", "parse_ini: error reading X.ini file"). One that is not a
// regular file (a device, a fifo or a folder is not read) ends the run:
// "error: the ini file \"X.ini\" is not a regular file".
[[nodiscard]] IniFile parse_ini(Run& run);

// Gives every setting and list that is still empty its default.
void fill_defaults(Run& run);

} // namespace core
