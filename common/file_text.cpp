/*
 * Reads files into strings and writes buffers out through raw descriptors, looping over short
 * transfers and interrupted calls, and trims text as views without copying.
 */
#include "common/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace common {

ReadStatus read_whole_file(int dir_fd, const std::string& name, std::string& bytes, int& error)
{
    bytes.clear();
    // O_NONBLOCK: opening a fifo must not wait for a writer; it has no
    // effect on a regular file.
    const int fd = ::openat(dir_fd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return ReadStatus::cannot_open;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // A folder opens read-only without an error, so it is refused here; errno is saved before
        // close can change it.
        error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return ReadStatus::cannot_read;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        error = EINVAL;
        return ReadStatus::not_a_file;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            ::close(fd);
            // Drops the chunks read before the failure.
            bytes.clear();
            return ReadStatus::cannot_read;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadStatus::ok;
}

bool write_all(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        // A short write is continued: with n 10 and w 4, p moves on by 4 and 6 bytes remain.
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::string_view trim(std::string_view s, std::string_view blanks)
{
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // A byte to keep exists, so the second search cannot fail: in "  ab " with blanks " ", first 2
    // and last 3 give length 2.
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

} // namespace common
