#include "plugin/program_env.h"

#include "common/seed_hold.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace plugin {

namespace {

// The file opened for reading, its status in st; -1 with the reason in status.
int open_regular(const std::string& file, struct stat& st, InputStatus& status)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        status = InputStatus::cannot_open;
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        status = InputStatus::cannot_open;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        status = S_ISDIR(st.st_mode) ? InputStatus::cannot_open : InputStatus::not_regular;
        return -1;
    }
    // Reads of a regular file never wait; the flag only kept the open itself
    // from waiting on a fifo.
    status = InputStatus::ok;
    return fd;
}

} // namespace

std::uint32_t clock_seconds()
{
    return static_cast<std::uint32_t>(std::time(nullptr));
}

std::FILE* open_input_file(const std::string& file, InputStatus& status, struct stat& st)
{
    const int fd = open_regular(file, st, status);
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (f == nullptr) {
        ::close(fd);
        status = InputStatus::cannot_open;
    }
    return f;
}

InputStatus read_input_file(const std::string& file, std::string& bytes, struct stat& st)
{
    InputStatus status;
    const int fd = open_regular(file, st, status);
    if (fd < 0)
        return status;
    // Room for the whole file and one byte more, so that the read that finds
    // the end has room to tell; a file that grew meanwhile gets more room.
    std::size_t got = 0;
    bytes.resize(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1);
    for (;;) {
        if (got == bytes.size())
            bytes.resize(2 * bytes.size());
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            bytes.resize(got);
            ::close(fd);
            return n < 0 ? InputStatus::read_error : InputStatus::ok;
        }
        got += static_cast<std::size_t>(n);
    }
}

int fail(std::FILE* err, const char* message)
{
    std::fputs(message, err);
    return 20;
}

int fail_named(std::FILE* err, const char* what, const std::string& name)
{
    std::fprintf(err, "%s \"%s\"\n", what, name.c_str());
    return 20;
}

int fail_not_regular(std::FILE* err, const char* what, const std::string& name)
{
    std::fprintf(err, "%s \"%s\": not a regular file\n", what, name.c_str());
    return 20;
}

int fail_output(std::FILE* err, const char* what, const std::string& name, common::OutputPlace place)
{
    if (place == common::OutputPlace::not_regular)
        return fail_not_regular(err, what, name);
    return fail_named(err, what, name);
}

int refuse_own_file(const ProgramEnv& env, const common::OutputFile& out, const char* what, const std::string& name,
                    const struct stat& input, const char* input_what)
{
    const char* own = nullptr;
    if (out.is_earlier_file(input.st_dev, input.st_ino))
        own = input_what;
    else if (common::same_place(out.target(), env.path(common::seed_file_name)))
        own = "seed hold file";
    if (own == nullptr)
        return 0;
    std::fprintf(env.err, "%s \"%s\": it leads to the %s\n", what, name.c_str(), own);
    return 20;
}

} // namespace plugin
