// What batchrun, termwait and the front-end's file helpers share: read a
// file whole, write a buffer whole, and trim blanks off a line.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace common {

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

// Writes all n bytes to fd, a write interrupted by a signal tried again;
// false when a write fails (or writes nothing).
bool write_all(int fd, const char* p, std::size_t n);

// s without the bytes of blanks at either end.
std::string_view trim(std::string_view s, std::string_view blanks);

// The bytes 0 to 32: the blank and every control character below it.
inline constexpr std::array<char, 33> blank_and_control_bytes = [] {
    std::array<char, 33> a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<char>(i);
    return a;
}();
inline constexpr std::string_view blanks_and_controls(blank_and_control_bytes.data(), blank_and_control_bytes.size());

} // namespace common
