// termwait STATUSFILE PROGRAM [ARGS...]
// Runs PROGRAM with its arguments (no shell) on the terminal it is started
// in, waits for it, and leaves how it ended in STATUSFILE: the exit status
// in decimal, or "s" and the signal number. The front-end starts it inside a
// terminal window, whose own end tells nothing about the program.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

extern char** environ;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: termwait STATUSFILE PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const std::string status_file = argv[1];
    pid_t pid = 0;
    const int err = ::posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ);
    std::string status;
    int code = 127;
    if (err != 0) {
        std::fprintf(stderr, "termwait: cannot start %s: %s\n", argv[2], std::strerror(err));
        status = "127";
    } else {
        int st = 0;
        while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(st)) {
            status = "s" + std::to_string(WTERMSIG(st));
            code = 128 + WTERMSIG(st);
        } else {
            code = WEXITSTATUS(st);
            status = std::to_string(code);
        }
    }
    const std::string temp = status_file + ".new";
    if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
        const bool ok = std::fputs((status + "\r\n").c_str(), f) >= 0;
        if (std::fclose(f) == 0 && ok)
            std::rename(temp.c_str(), status_file.c_str());
    }
    return code;
}
