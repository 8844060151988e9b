// What batchrun and the front-end's file helpers both do with text files:
// read one whole, and trim blanks off a line.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class ReadStatus {
    ok,
    cannot_open, // the name does not open (error holds errno)
    cannot_read, // a read failed, or the name is a folder (error holds errno)
    not_a_file,  // a device, a pipe or a socket: nothing is read from it
};

// Reads the whole file into bytes, the name taken relative to the folder
// dir_fd (AT_FDCWD: the current folder). Only a regular file (or a link to
// one) is read: a device or a pipe could be endless, or block before the
// first byte. On failure bytes is empty and error holds the errno value.
ReadStatus read_whole_file(int dir_fd, const std::string& name, std::string& bytes, int& error);

// s without the bytes of blanks at either end.
std::string_view trim(std::string_view s, std::string_view blanks);

} // namespace platform
