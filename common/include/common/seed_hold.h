// The seed hold file: four bytes, one unsigned 32-bit value least significant
// byte first, carried from one run to the next.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>

namespace common {

inline constexpr const char* seed_file_name = "seedhold.dat";

// Where the warnings go: a program that starts once per cell reports them
// without building a stream.
using Warn = std::function<void(const char* message)>;

// Missing file: 0 without a message. Fewer than four bytes, a read error or
// a file that is not a regular file (a device or a fifo is not read):
// "warning: error reading seed hold file" and 0. Bytes after the fourth are
// ignored.
std::uint32_t read_seed_hold(const char* file, const Warn& warn);

// Rewrites the file with the value. Failures only warn; a failed write
// removes the file. Only a regular file or a new one is written: anything
// else (a fifo, with or without a reader, a device or a folder) gets
// "warning: error creating seed hold file" and is left as it was.
void write_seed_hold(const char* file, std::uint32_t value, const Warn& warn);

// The same by path. (The converter, which starts once per cell, names the
// file by its bytes and links nothing of std::filesystem.)
inline std::uint32_t read_seed_hold(const std::filesystem::path& file, const Warn& warn)
{
    return read_seed_hold(file.c_str(), warn);
}
inline void write_seed_hold(const std::filesystem::path& file, std::uint32_t value, const Warn& warn)
{
    write_seed_hold(file.c_str(), value, warn);
}

inline std::uint32_t read_seed_hold(const std::filesystem::path& file, std::ostream& err)
{
    return read_seed_hold(file, [&err](const char* message) { err << message; });
}
inline void write_seed_hold(const std::filesystem::path& file, std::uint32_t value, std::ostream& err)
{
    write_seed_hold(file, value, [&err](const char* message) { err << message; });
}

} // namespace common
