#include "common/seed_hold.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Plain system calls rather than stdio: four bytes need no buffer, and a
// converter run per cell would pay for the buffer's set-up each time.
namespace common {

std::uint32_t read_seed_hold(const char* file, const Warn& warn)
{
    // Opened without waiting, so that a fifo without a writer does not hold
    // the run; only a regular file is read.
    const int fd = ::open(file, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    unsigned char bytes[4];
    std::size_t got = 0;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        while (got < sizeof bytes) {
            const ssize_t n = ::read(fd, bytes + got, sizeof bytes - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (got != sizeof bytes) {
        warn("warning: error reading seed hold file\n");
        return 0;
    }
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void write_seed_hold(const char* file, std::uint32_t value, const Warn& warn)
{
    // The file is overwritten in place and cut to four bytes rather than
    // emptied first: emptying a file that holds data makes the file system
    // flush it on close, which a converter run per cell would pay every time.
    // Opened without waiting, so that a fifo without a reader does not hold
    // the run; only a regular file (or a new one) is written, and anything
    // else (a fifo, a device, a folder) is left as it is.
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        warn("warning: error creating seed hold file\n");
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        warn("warning: error creating seed hold file\n");
        return;
    }
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    ssize_t n;
    do
        n = ::write(fd, bytes, sizeof bytes);
    while (n < 0 && errno == EINTR);
    const bool written = n == static_cast<ssize_t>(sizeof bytes) && ::ftruncate(fd, sizeof bytes) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        warn("warning: error writing seed hold file\n");
        ::unlink(file);
    }
}

} // namespace common
