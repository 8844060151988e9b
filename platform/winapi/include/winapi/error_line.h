// The lines of a program's error stream that tell why it failed, taken from
// its bytes as they come: shared by the program start, which reads them from
// the file a hidden program's error stream went to, and by termwait, which
// passes the stream of a program in a terminal window through.
#pragma once

#include "common/file_text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace winapi {

// A line of the batch runner's complaints about its del lines. In a batch
// run they follow a program that failed (the files it should have made are
// not there to delete), and do not tell why.
inline bool is_del_complaint(std::string_view line) { return line.starts_with("batchrun: del"); }

class ErrorLines {
public:
    explicit ErrorLines(std::size_t limit) : limit_(limit) {}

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

    // The last line that is not empty, blanks and control characters taken
    // off both ends; a last line that has no line end counts.
    std::string last() const
    {
        const std::string c = trimmed(current_);
        return c.empty() ? last_ : c;
    }

    // The first line that is not empty and not one of the batch runner's del
    // complaints, trimmed the same way: in a batch run, which goes on after
    // a program failed, the first program that failed says why in it.
    std::string first() const
    {
        if (!first_.empty())
            return first_;
        const std::string c = trimmed(current_);
        return is_del_complaint(c) ? std::string() : c;
    }

private:
    static std::string trimmed(const std::string& s)
    {
        return std::string(common::trim(s, common::blanks_and_controls));
    }
    void end_line()
    {
        if (std::string t = trimmed(current_); !t.empty()) {
            if (first_.empty() && !is_del_complaint(t))
                first_ = t;
            last_ = std::move(t);
        }
        current_.clear();
    }

    std::size_t limit_;
    std::string current_, first_, last_;
};

} // namespace winapi
