// The one writer of esp files: explicit little-endian integers and floats,
// zero bytes, tags, subrecords and records over a stdio stream opened for
// binary writing, or into a string. Every routine that can fail returns 0 on
// success and 20 on failure, and every write to the stream is checked where
// it happens.
//
// A record is opened with begin_record() and closed with end_record(); the
// bytes in between are kept by the writer, and end_record() fills in the
// record's size; over a stream it then writes the whole record in one piece,
// into a string the record is already in place.
// Subrecords write their head, their size and their data together, so no
// caller counts bytes or patches a size.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace plugin {

// Four bytes of v at out, least significant first.
inline void put_le32(char* out, std::uint32_t v)
{
    out[0] = static_cast<char>(v);
    out[1] = static_cast<char>(v >> 8);
    out[2] = static_cast<char>(v >> 16);
    out[3] = static_cast<char>(v >> 24);
}

// The data of a subrecord with fixed fields, built field by field (strings
// go through write_string_subrecord). It holds up to max_length bytes; one
// that would be longer is refused when it is written. The fields are
// written inline: a converter run builds several for every reference.
class Payload {
public:
    static constexpr std::size_t max_length = 512;

    // Four bytes, least significant first.
    Payload& intel_long(std::int32_t value)
    {
        char bytes[4];
        put_le32(bytes, static_cast<std::uint32_t>(value));
        return append(bytes, sizeof bytes);
    }
    // The float's four bytes, least significant first.
    Payload& intel_float(float value) { return intel_long(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value))); }
    Payload& byte(std::uint8_t value)
    {
        const char b = static_cast<char>(value);
        return append(&b, 1);
    }
    Payload& nulls(std::size_t how_many);

    bool overflowed() const { return overflowed_; }
    std::string_view bytes() const { return {bytes_, length_}; }

private:
    Payload& append(const char* bytes, std::size_t count)
    {
        if (overflowed_ || count > max_length - length_) {
            overflowed_ = true;
        } else {
            std::memcpy(bytes_ + length_, bytes, count);
            length_ += count;
        }
        return *this;
    }

    char bytes_[max_length];
    std::size_t length_ = 0;
    bool overflowed_ = false;
};

class EspWriter {
public:
    // Writes to a stream.
    explicit EspWriter(std::FILE* f) : f_(f) {}
    // Appends to a string instead (a file built whole in memory, written out
    // in one piece by its owner); nothing can fail but a record too large.
    explicit EspWriter(std::string& sink) : sink_(&sink) {}

    // Four bytes, least significant first.
    [[nodiscard]] int write_intel_long(std::int32_t value);
    // The float's four bytes, least significant first.
    [[nodiscard]] int write_intel_float(float value);
    // how_many zero bytes.
    [[nodiscard]] int write_nulls(int how_many);
    // The four characters of a tag and nothing else.
    [[nodiscard]] int write_tag(const char (&tag)[5]);

    // Tag, the data's size, the data.
    [[nodiscard]] int write_subrecord(const char (&tag)[5], const Payload& data);
    // Tag, size 4, the value.
    [[nodiscard]] int write_long_subrecord(const char (&tag)[5], std::int32_t value);
    [[nodiscard]] int write_float_subrecord(const char (&tag)[5], float value);
    // Tag, size (length + 1), the bytes as they are, one zero byte.
    [[nodiscard]] int write_string_subrecord(const char (&tag)[5], std::string_view text);

    // Tag, a size placeholder, the header field and the flags (both 0).
    // Records do not nest: 20 when one is open already.
    [[nodiscard]] int begin_record(const char (&tag)[5]);
    // The record's size (the bytes after its 16-byte head) into the
    // placeholder, then the record to the stream; 20 when no record is open
    // or the write failed.
    [[nodiscard]] int end_record();

    std::FILE* stream() const { return f_; }

private:
    // Where bytes go other than straight to the stream: the sink, or the
    // open record.
    std::string* held();
    [[nodiscard]] int put(const void* bytes, std::size_t count);

    std::FILE* f_ = nullptr;
    std::string* sink_ = nullptr;
    bool in_record_ = false;
    std::string record_;           // the open record, head included, when writing to a stream
    std::size_t record_start_ = 0; // where the open record begins in what is held
};

} // namespace plugin
