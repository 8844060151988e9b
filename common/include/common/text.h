// Byte-level text helpers shared by the generators, the converter, the
// joiner, the platform and the front-end. Text is bytes: no locale, ASCII-only letter case.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace common {

// Removes leading and trailing bytes of value 1 to 32 and 128 to 255 (a byte
// taken as signed is 32 or less).
void trim_spaces(std::string& s);
// The same, as a view of s without those bytes.
std::string_view trimmed(std::string_view s);

// Reads numbers as the C library's atoi does (leading white space, an
// optional sign, digits up to the first other character, no digits give 0),
// except that a value outside the range of int saturates.
int atoi_saturating(std::string_view s);

bool iequals(std::string_view a, std::string_view b);

// A double quote or a control character: what a text written between double
// quotes in a line of a cell text file or a batch file may not hold.
bool has_quote_or_control(std::string_view s);
std::string to_lower_ascii(std::string_view s);

// Reads lines from a stream. A line ends at a line feed; a carriage return
// right before it is dropped, so CR LF and LF files read alike. At most
// max_chars bytes of a line are kept; the rest of a longer line is read and
// dropped, and so is everything from a zero byte to the line's end. A last
// line without a line feed is still returned.
class LineReader {
public:
    enum class Status { line, end, error };

    LineReader(std::FILE* f, std::size_t max_chars) : f_(f), max_(max_chars) {}
    Status read_line(std::string& s);

private:
    std::FILE* f_;
    std::size_t max_;
};

} // namespace common
