// A std::ostream that writes straight to a stdio stream, for the core's
// routines that report through an ostream (the seed hold file's warnings).
#pragma once

#include <cstdio>
#include <ostream>
#include <streambuf>

namespace plugin {

class StdioStreamBuf final : public std::streambuf {
public:
    explicit StdioStreamBuf(std::FILE* f) : f_(f) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        return std::fputc(c, f_) == EOF ? traits_type::eof() : c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<std::size_t>(n), f_));
    }

private:
    std::FILE* f_;
};

class StdioOstream final : public std::ostream {
public:
    explicit StdioOstream(std::FILE* f) : std::ostream(nullptr), buf_(f) { rdbuf(&buf_); }

private:
    StdioStreamBuf buf_;
};

} // namespace plugin
