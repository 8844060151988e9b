#include "plugin/esp_writer.h"

#include <cstring>

// The writer owns its stream for the run, so the stream needs no locking
// around each write.
namespace plugin {

namespace {

void append_le32(std::string& out, std::uint32_t v)
{
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    out.append(bytes, sizeof bytes);
}

std::uint32_t float_bits(float value)
{
    static_assert(sizeof(float) == 4);
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Size and record head fields hold 32 bits.
constexpr std::size_t max_field_value = INT32_MAX;
constexpr std::size_t record_head_length = 16;

} // namespace

Payload& Payload::intel_long(std::int32_t value)
{
    append_le32(bytes_, static_cast<std::uint32_t>(value));
    return *this;
}

Payload& Payload::intel_float(float value)
{
    append_le32(bytes_, float_bits(value));
    return *this;
}

Payload& Payload::byte(std::uint8_t value)
{
    bytes_.push_back(static_cast<char>(value));
    return *this;
}

Payload& Payload::nulls(std::size_t how_many)
{
    bytes_.append(how_many, '\0');
    return *this;
}

int EspWriter::put(const void* bytes, std::size_t count)
{
    if (in_record_) {
        record_.append(static_cast<const char*>(bytes), count);
        return 0;
    }
    return count == 0 || fwrite_unlocked(bytes, count, 1, f_) == 1 ? 0 : 20;
}

int EspWriter::write_intel_long(std::int32_t value)
{
    std::string bytes;
    append_le32(bytes, static_cast<std::uint32_t>(value));
    return put(bytes.data(), bytes.size());
}

int EspWriter::write_intel_float(float value)
{
    std::string bytes;
    append_le32(bytes, float_bits(value));
    return put(bytes.data(), bytes.size());
}

int EspWriter::write_nulls(int how_many)
{
    if (how_many <= 0)
        return 0;
    const std::string zeros(static_cast<std::size_t>(how_many), '\0');
    return put(zeros.data(), zeros.size());
}

int EspWriter::write_tag(const char (&tag)[5])
{
    return put(tag, 4);
}

int EspWriter::write_subrecord(const char (&tag)[5], const Payload& data)
{
    const std::string_view bytes = data.bytes();
    if (bytes.size() > max_field_value)
        return 20;
    std::string sub(tag, 4);
    append_le32(sub, static_cast<std::uint32_t>(bytes.size()));
    sub.append(bytes);
    return put(sub.data(), sub.size());
}

int EspWriter::write_long_subrecord(const char (&tag)[5], std::int32_t value)
{
    return write_subrecord(tag, Payload().intel_long(value));
}

int EspWriter::write_float_subrecord(const char (&tag)[5], float value)
{
    return write_subrecord(tag, Payload().intel_float(value));
}

int EspWriter::write_string_subrecord(const char (&tag)[5], std::string_view text)
{
    if (text.size() + 1 > max_field_value)
        return 20;
    std::string sub(tag, 4);
    append_le32(sub, static_cast<std::uint32_t>(text.size() + 1));
    sub.append(text); // as data, never as a format
    sub.push_back('\0');
    return put(sub.data(), sub.size());
}

int EspWriter::begin_record(const char (&tag)[5])
{
    if (in_record_)
        return 20;
    record_.assign(tag, 4);
    record_.append(record_head_length - 4, '\0'); // size placeholder, header field, flags
    in_record_ = true;
    return 0;
}

int EspWriter::end_record()
{
    if (!in_record_)
        return 20;
    in_record_ = false;
    const std::size_t size = record_.size() - record_head_length;
    if (size > max_field_value)
        return 20;
    std::string field;
    append_le32(field, static_cast<std::uint32_t>(size));
    record_.replace(4, 4, field);
    const int status = put(record_.data(), record_.size());
    record_.clear();
    return status;
}

} // namespace plugin
