#include "plugin/esp_writer.h"

#include <cstring>

// The writer owns its stream for the run, so the stream needs no locking
// around each small write.
namespace plugin {

namespace {
int write_le32(std::FILE* f, std::uint32_t v)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 24)};
    return fwrite_unlocked(bytes, sizeof bytes, 1, f) == 1 ? 0 : 20;
}
} // namespace

int EspWriter::write_intel_long(std::int32_t value)
{
    return write_le32(f_, static_cast<std::uint32_t>(value));
}

int EspWriter::write_intel_float(float value)
{
    static_assert(sizeof(float) == 4);
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return write_le32(f_, bits);
}

int EspWriter::write_nulls(int how_many)
{
    for (int i = 0; i < how_many; ++i)
        if (fputc_unlocked(0, f_) == EOF)
            return 20;
    return 0;
}

void EspWriter::write_tag(const char (&tag)[5])
{
    fwrite_unlocked(tag, 1, 4, f_);
}

int EspWriter::write_subrecord_head(const char (&tag)[5], std::int32_t size)
{
    write_tag(tag);
    return write_intel_long(size);
}

int EspWriter::write_string_subrecord(const char (&tag)[5], std::string_view text)
{
    if (write_subrecord_head(tag, static_cast<std::int32_t>(text.size() + 1)) != 0)
        return 20;
    fwrite_unlocked(text.data(), 1, text.size(), f_);
    return write_nulls(1);
}

long EspWriter::position()
{
    return std::ftell(f_);
}

int EspWriter::seek(long pos)
{
    if (pos < 0 || std::fseek(f_, pos, SEEK_SET) != 0)
        return 20;
    return 0;
}

} // namespace plugin
