// Byte builders for expected esp files, written field by field from the
// record tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace esp_bytes {

inline std::string le32(std::uint32_t v)
{
    std::string s(4, '\0');
    for (int b = 0; b < 4; ++b)
        s[b] = static_cast<char>((v >> (8 * b)) & 0xff);
    return s;
}

inline std::string f32(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return le32(bits);
}

inline std::string zeros(std::size_t n) { return std::string(n, '\0'); }

inline std::string zstring(std::string_view s) { return std::string(s) + '\0'; }

// A subrecord: tag, size, data.
inline std::string sub(std::string_view tag, std::string_view data)
{
    return std::string(tag) + le32(static_cast<std::uint32_t>(data.size())) + std::string(data);
}

// The header record as both programs write it.
inline std::string header_record(std::string_view master)
{
    const std::string hedr = le32(0x3F99999A) /* 1.2 */ + le32(0) + zeros(32) + zeros(256) + le32(0);
    const std::string body = sub("HEDR", hedr) + sub("MAST", zstring(master)) +
                             sub("DATA", le32(79837557) + le32(0));
    return "TES3" + le32(static_cast<std::uint32_t>(body.size())) + zeros(8) + body;
}

} // namespace esp_bytes
