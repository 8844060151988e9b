// termwait STATUSFILE PROGRAM [ARGS...]
// Runs PROGRAM with its arguments (no shell) on the terminal it is started
// in, waits for it, and leaves how it ended in STATUSFILE: the exit status
// in decimal, or "s" and the signal number, on a second line the last line
// that is not empty of what the program wrote to its error stream, on a
// third the first one that is not a del complaint of the batch runner, and
// on a fourth the converter's line that names the cell text file and line it
// refused, after that first one.
// That stream is passed through to the terminal as it comes. The front-end
// starts termwait inside a terminal window, whose own end tells nothing
// about the program, and whose text is gone once it closes.
#include "winapi/error_line.h"
#include "winapi/process.h"

#include "common/file_text.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

extern char** environ;

namespace {

// Passes the program's error stream through to ours, keeping its lines,
// until the program has ended and what it wrote is read (a program it left
// running that still holds the stream is not waited for). Sets st.
winapi::ErrorLines pass_error_stream(int from, pid_t pid, int& st)
{
    winapi::ErrorLines lines(winapi::error_line_limit);
    char buf[4096];
    bool ended = false, open = true;
    while (open) {
        if (!ended) {
            const pid_t r = ::waitpid(pid, &st, WNOHANG);
            ended = r == pid || (r < 0 && errno != EINTR);
            if (ended)
                ::fcntl(from, F_SETFL, ::fcntl(from, F_GETFL) | O_NONBLOCK);
        }
        if (!ended) {
            pollfd p{from, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
        }
        for (;;) {
            const ssize_t n = ::read(from, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // End of the stream, or (once ended) nothing more to read.
                open = false;
                break;
            }
            // A terminal that is gone takes nothing; the line is still kept.
            common::write_all(2, buf, static_cast<std::size_t>(n));
            lines.feed(std::string_view(buf, static_cast<std::size_t>(n)));
            if (!ended)
                break;
        }
    }
    if (!ended)
        while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: termwait STATUSFILE PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const std::string status_file = argv[1];
    int pipe_fds[2] = {-1, -1};
    const bool piped = ::pipe2(pipe_fds, O_CLOEXEC) == 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (piped)
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
    pid_t pid = 0;
    const int err = ::posix_spawn(&pid, argv[2], &actions, nullptr, argv + 2, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (piped)
        ::close(pipe_fds[1]);
    std::string status, error_line, first_line, place_line;
    int code = 127;
    if (err != 0) {
        error_line = std::string("termwait: cannot start ") + argv[2] + ": " + std::strerror(err);
        first_line = error_line;
        std::fprintf(stderr, "%s\n", error_line.c_str());
        status = "127";
    } else {
        int st = 0;
        if (piped) {
            const winapi::ErrorLines lines = pass_error_stream(pipe_fds[0], pid, st);
            error_line = lines.last();
            first_line = lines.first();
            place_line = lines.place();
        } else {
            while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
            }
        }
        if (WIFSIGNALED(st)) {
            status = "s" + std::to_string(WTERMSIG(st));
            code = 128 + WTERMSIG(st);
        } else {
            code = WEXITSTATUS(st);
            status = std::to_string(code);
        }
    }
    if (piped)
        ::close(pipe_fds[0]);
    const std::string temp = status_file + ".new";
    if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
        const bool ok = std::fputs((status + "\r\n" + error_line + "\r\n" + first_line + "\r\n" + place_line + "\r\n").c_str(), f) >= 0;
        if (std::fclose(f) == 0 && ok)
            std::rename(temp.c_str(), status_file.c_str());
    }
    return code;
}
