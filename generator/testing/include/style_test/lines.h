// Lines of the text files the programs write, and the lines tests expect.
#pragma once

#include <string>
#include <vector>

namespace style_test {

using Lines = std::vector<std::string>;

// The lines of a CR LF text; a last line without its CR LF is marked.
inline Lines crlf_lines(const std::string& text)
{
    Lines result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            result.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        result.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return result;
}

inline bool starts_with(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }
inline bool ends_with(const std::string& s, const std::string& e)
{
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

inline std::string triple(int a, int b, int c)
{
    return "<" + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + ">";
}

// The expected reference line with rotation <0 0 rz>.
inline std::string ref(const std::string& id, const std::string& scale, int rz, int x, int y, int z)
{
    return "reference \"" + id + "\" " + scale + " " + triple(0, 0, rz) + " " + triple(x, y, z);
}

// The same, with the scale last (1 unless given).
inline std::string ref(const std::string& id, int rz, int x, int y, int z, const std::string& scale = "1")
{
    return ref(id, scale, rz, x, y, z);
}

} // namespace style_test
