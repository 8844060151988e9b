// The last line that is not empty of a program's error stream, taken from
// its bytes as they come: shared by the program start, which reads it from
// the file a hidden program's error stream went to, and by termwait, which
// passes the stream of a program in a terminal window through.
#pragma once

#include "platform/file_text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace winapi {

class LastLine {
public:
    explicit LastLine(std::size_t limit) : limit_(limit) {}

    // LF, CR LF and a lone CR end a line; bytes of a line past the limit are
    // dropped.
    void feed(std::string_view bytes)
    {
        for (const char c : bytes) {
            if (c == '\n' || c == '\r')
                end_line();
            else if (current_.size() < limit_)
                current_ += c;
        }
    }

    // Blanks and control characters taken off both ends; a last line that
    // has no line end counts.
    std::string line() const
    {
        const std::string c = trimmed(current_);
        return c.empty() ? last_ : c;
    }

private:
    static std::string trimmed(const std::string& s)
    {
        return std::string(platform::trim(s, platform::blanks_and_controls));
    }
    void end_line()
    {
        if (std::string t = trimmed(current_); !t.empty())
            last_ = std::move(t);
        current_.clear();
    }

    std::size_t limit_;
    std::string current_, last_;
};

} // namespace winapi
