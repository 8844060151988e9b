// The one writer of esp files: explicit little-endian integers and floats,
// zero bytes, tags and string subrecords over a stdio stream opened for
// binary writing. Every routine that can fail returns 0 on success and 20 on
// failure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace plugin {

class EspWriter {
public:
    explicit EspWriter(std::FILE* f) : f_(f) {}

    // Four bytes, least significant first.
    int write_intel_long(std::int32_t value);
    // The float's four bytes, least significant first.
    int write_intel_float(float value);
    // how_many zero bytes, one at a time; 20 at the first that fails.
    int write_nulls(int how_many);
    // The four characters of a tag and nothing else.
    void write_tag(const char (&tag)[5]);
    // Tag, size (length + 1), the bytes as they are, one zero byte.
    int write_string_subrecord(const char (&tag)[5], std::string_view text);
    // Tag and data size of a subrecord.
    int write_subrecord_head(const char (&tag)[5], std::int32_t size);

    // Position of the next byte written; -1 when the stream cannot tell.
    long position();
    // 0 when the stream now stands at pos, else 20.
    int seek(long pos);

    std::FILE* stream() const { return f_; }

private:
    std::FILE* f_;
};

} // namespace plugin
