// The seed hold file: four bytes, one unsigned 32-bit value least significant
// byte first, carried from one run to the next.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace core {

inline constexpr const char* seed_file_name = "seedhold.dat";

// Missing file: 0 without a message. Fewer than four bytes (or a read error):
// "warning: error reading seed hold file" and 0. Bytes after the fourth are
// ignored.
std::uint32_t read_seed_hold(const std::filesystem::path& file, std::ostream& err);

// Rewrites the file with the value. Failures only warn; a failed write
// removes the file.
void write_seed_hold(const std::filesystem::path& file, std::uint32_t value, std::ostream& err);

} // namespace core
