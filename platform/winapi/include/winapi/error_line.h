// The lines of a program's error stream that tell why it failed, taken from
// its bytes as they come: shared by the program start, which reads a hidden
// program's error stream through a pipe, and by termwait, which passes the
// stream of a program in a terminal window through. What is kept is bounded
// (a few lines of at most the limit each), however much the program writes.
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

// The converter's line after the messages of a cell text line it refused:
//     cell text file "<name>", line <n>
inline bool is_cell_text_place(std::string_view line)
{
    constexpr std::string_view head = "cell text file \"", middle = "\", line ";
    if (!line.starts_with(head))
        return false;
    const auto at = line.rfind(middle);
    if (at == std::string_view::npos || at < head.size())
        return false;
    const std::string_view number = line.substr(at + middle.size());
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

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

    // The converter's line that names the cell text file and the line it
    // refused, when it follows the first line (of the program that failed
    // first) before any del complaint: "" for none.
    std::string place() const
    {
        if (!place_.empty() || first_.empty())
            return place_;
        const std::string c = trimmed(current_);
        return !searching_place_ || !is_cell_text_place(c) ? std::string() : c;
    }

private:
    static std::string trimmed(const std::string& s)
    {
        return std::string(common::trim(s, common::blanks_and_controls));
    }
    void end_line()
    {
        if (std::string t = trimmed(current_); !t.empty()) {
            if (is_del_complaint(t)) {
                // After a failure, the programs' own lines are over.
                searching_place_ = first_.empty();
            } else if (first_.empty()) {
                first_ = t;
            } else if (searching_place_ && place_.empty() && is_cell_text_place(t)) {
                place_ = t;
                searching_place_ = false;
            }
            last_ = std::move(t);
        }
        current_.clear();
    }

    std::size_t limit_;
    std::string current_, first_, last_, place_;
    bool searching_place_ = true;
};

} // namespace winapi
