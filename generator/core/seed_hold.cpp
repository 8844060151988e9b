#include "core/seed_hold.h"

#include <cstdio>
#include <unistd.h>

namespace core {

std::uint32_t read_seed_hold(const std::filesystem::path& file, const Warn& warn)
{
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr)
        return 0;
    unsigned char bytes[4];
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    if (got != sizeof bytes) {
        warn("warning: error reading seed hold file\n");
        return 0;
    }
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void write_seed_hold(const std::filesystem::path& file, std::uint32_t value, const Warn& warn)
{
    // The file is overwritten in place and cut to four bytes rather than
    // emptied first: emptying a file that holds data makes the file system
    // flush it on close, which a converter run per cell would pay every time.
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    if (f == nullptr)
        f = std::fopen(file.c_str(), "wb");
    if (f == nullptr) {
        warn("warning: error creating seed hold file\n");
        return;
    }
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    const bool written = std::fwrite(bytes, sizeof bytes, 1, f) == 1 && std::fflush(f) == 0 &&
                         ::ftruncate(::fileno(f), sizeof bytes) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        warn("warning: error writing seed hold file\n");
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

} // namespace core
