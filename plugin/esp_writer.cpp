/*
 * Writes tagged, little-endian records and subrecords to a stream or into a string. A record's
 * size comes before its data, so begin_record leaves room for it, the write calls collect bytes in
 * memory, and end_record fills the size in. With a sink the bytes stay in that string; without
 * one, a finished record goes to the stream in one piece. Records do not nest, and failures return
 * 20.
 */
#include "plugin/esp_writer.h"

#include <algorithm>
#include <cstring>

// The writer owns its stream for the run, so the stream needs no locking
// around each write.
namespace plugin {

namespace {

// Size and record head fields hold 32 bits.
constexpr std::size_t max_field_value = INT32_MAX;
constexpr std::size_t record_head_length = 16;

} // namespace

Payload& Payload::nulls(std::size_t how_many)
{
    static constexpr char zeros[max_length] = {};
    // Too long a run appends nothing and marks the payload, which write_subrecord then refuses.
    if (how_many > max_length) {
        overflowed_ = true;
        return *this;
    }
    return append(zeros, how_many);
}

// The sink wins over the record buffer; null means that bytes go straight to the stream.
std::string* EspWriter::held()
{
    return sink_ != nullptr ? sink_ : in_record_ ? &record_ : nullptr;
}

int EspWriter::put(const void* bytes, std::size_t count)
{
    if (std::string* buffer = held()) {
        buffer->append(static_cast<const char*>(bytes), count);
        return 0;
    }
    // fwrite returns 0 for an empty item, so a count of 0 is handled first. The unlocked call
    // takes no stream lock, so no other thread may use f_ meanwhile.
    return count == 0 || fwrite_unlocked(bytes, count, 1, f_) == 1 ? 0 : 20;
}

int EspWriter::write_intel_long(std::int32_t value)
{
    char bytes[4];
    put_le32(bytes, static_cast<std::uint32_t>(value));
    return put(bytes, sizeof bytes);
}

int EspWriter::write_intel_float(float value)
{
    char bytes[4];
    put_le32(bytes, std::bit_cast<std::uint32_t>(value));
    return put(bytes, sizeof bytes);
}

int EspWriter::write_nulls(int how_many)
{
    static constexpr char zeros[64] = {};
    // 150 goes out as 64, 64 and 22; zero or a negative count writes nothing.
    for (; how_many > 0; how_many -= static_cast<int>(sizeof zeros)) {
        if (put(zeros, std::min<std::size_t>(static_cast<std::size_t>(how_many), sizeof zeros)))
            return 20;
    }
    return 0;
}

int EspWriter::write_tag(const char (&tag)[5])
{
    return put(tag, 4);
}

namespace {
// A subrecord's head and its data in one piece when it is written straight
// to the stream, so that a failed write leaves no head without its data.
constexpr std::size_t subrecord_head_length = 8;
} // namespace

int EspWriter::write_subrecord(const char (&tag)[5], const Payload& data)
{
    if (data.overflowed())
        return 20;
    const std::string_view bytes = data.bytes();
    char sub[subrecord_head_length + Payload::max_length];
    std::memcpy(sub, tag, 4);
    // The size counts the data alone, without the 8 head bytes.
    put_le32(sub + 4, static_cast<std::uint32_t>(bytes.size()));
    std::memcpy(sub + subrecord_head_length, bytes.data(), bytes.size());
    return put(sub, subrecord_head_length + bytes.size());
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
    // The stored size includes the closing zero: "abc" is stored with size 4 and takes 12 bytes
    // with its head. The text bypasses Payload, so its max_length does not apply.
    if (text.size() + 1 > max_field_value)
        return 20;
    char head[subrecord_head_length];
    std::memcpy(head, tag, 4);
    put_le32(head + 4, static_cast<std::uint32_t>(text.size() + 1));
    if (std::string* buffer = held()) {
        buffer->append(head, sizeof head).append(text).push_back('\0'); // as data, never as a format
        return 0;
    }
    std::string sub(head, sizeof head);
    sub.append(text).push_back('\0');
    return put(sub.data(), sub.size());
}

int EspWriter::begin_record(const char (&tag)[5])
{
    if (in_record_)
        return 20;
    // Must be set before held() is called below, which without a sink returns null outside a
    // record.
    in_record_ = true;
    if (sink_ == nullptr)
        record_.clear();
    // A sink may already hold earlier records, so the start is its current length; without a sink
    // it is 0.
    record_start_ = held()->size();
    held()->append(tag, 4).append(record_head_length - 4, '\0'); // size placeholder, header field, flags
    return 0;
}

int EspWriter::end_record()
{
    if (!in_record_)
        return 20;
    std::string& buffer = *held();
    // The buffer is fetched before this line because held() could be null after it. The flag must
    // be clear before put below, or the record would be appended to itself instead of reaching the
    // stream.
    in_record_ = false;
    const std::size_t size = buffer.size() - record_start_ - record_head_length;
    if (size > max_field_value) {
        // Drops the oversized record whole, keeping what the sink held before it.
        buffer.resize(record_start_);
        return 20;
    }
    put_le32(buffer.data() + record_start_ + 4, static_cast<std::uint32_t>(size));
    if (sink_ != nullptr)
        return 0;
    const int status = put(record_.data(), record_.size());
    record_.clear();
    return status;
}

} // namespace plugin
