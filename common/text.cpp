#include "common/text.h"

#include <climits>

namespace common {

namespace {
bool is_blank_byte(unsigned char c) { return static_cast<signed char>(c) <= 32; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

std::string_view trimmed(std::string_view s)
{
    std::size_t begin = 0;
    while (begin < s.size() && is_blank_byte(static_cast<unsigned char>(s[begin])))
        ++begin;
    std::size_t end = s.size();
    while (end > begin && is_blank_byte(static_cast<unsigned char>(s[end - 1])))
        --end;
    return s.substr(begin, end - begin);
}

void trim_spaces(std::string& s)
{
    const std::string_view t = trimmed(s);
    const std::size_t begin = static_cast<std::size_t>(t.data() - s.data());
    s.erase(begin + t.size());
    s.erase(0, begin);
}

int atoi_saturating(std::string_view s)
{
    std::size_t p = 0;
    while (p < s.size() && (s[p] == ' ' || (s[p] >= '\t' && s[p] <= '\r')))
        ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-'))
        negative = s[p++] == '-';
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p) {
        value = value * 10 + (s[p] - '0');
        if (value > limit)
            value = limit;
    }
    return static_cast<int>(negative ? -value : value);
}

bool has_quote_or_control(std::string_view s)
{
    for (unsigned char c : s)
        if (c == '"' || c < 32 || c == 127)
            return true;
    return false;
}

bool iequals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::string to_lower_ascii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = lower(c);
    return out;
}

LineReader::Status LineReader::read_line(std::string& s)
{
    s.clear();
    bool any = false;
    bool ended = false; // a zero byte ends the line's text, as it ends a C string
    int c;
    while ((c = getc_unlocked(f_)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        if (c == 0)
            ended = true;
        else if (!ended && s.size() < max_ + 1) // one more, so that a CR right before LF can be dropped
            s.push_back(static_cast<char>(c));
    }
    if (std::ferror(f_))
        return Status::error;
    if (!any)
        return Status::end;
    if (c == '\n' && !s.empty() && s.back() == '\r' && s.size() <= max_ + 1)
        s.pop_back();
    if (s.size() > max_)
        s.resize(max_);
    return Status::line;
}

} // namespace common
