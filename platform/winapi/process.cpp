#include "winapi/process.h"

#include "winapi/error_line.h"
#include "winapi/files.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

extern char** environ;

namespace winapi {

namespace {

void remove_status_dir(const std::string& dir)
{
    if (dir.empty())
        return;
    ::unlink((dir + "/status").c_str());
    ::unlink((dir + "/status.new").c_str());
    ::rmdir(dir.c_str());
}

// Children whose handle was dropped while they still ran, with their status
// folders: reaped by reap_orphans, so that none stays a zombie.
struct Orphan {
    pid_t pid;
    std::string status_dir;
};
std::mutex orphan_mutex;
std::vector<Orphan> orphans;

bool ends_with_bat(const std::string& path)
{
    if (path.size() < 4)
        return false;
    const std::string ext = path.substr(path.size() - 4);
    return ext[0] == '.' && (ext[1] | 0x20) == 'b' && (ext[2] | 0x20) == 'a' && (ext[3] | 0x20) == 't';
}

unsigned missing_file_result(const std::string& path)
{
    const std::string dir = directory_part(path);
    return dir.empty() || directory_exists(dir) ? exec_file_not_found : exec_path_not_found;
}

unsigned result_of_errno(int err, const std::string& path)
{
    switch (err) {
    case ENOENT: return missing_file_result(path);
    case ENOTDIR: return exec_path_not_found;
    case EACCES:
    case EPERM:
    case EISDIR: return exec_access_denied;
    case ENOEXEC: return exec_bad_format;
    default: return exec_out_of_resources;
    }
}

// The program (after its folders) searched in PATH; "" when not found.
std::string find_in_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    std::string_view rest = path;
    while (true) {
        const auto colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            if (file_exists(candidate) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return {};
}

bool has_display()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Keeps reading a pipe to its end in a child process of its own, in a
// session of its own, so that the program writing into it can go on writing
// after the front-end has ended. Between fork and _exit only calls that are
// safe in a child of a threaded program are made.
pid_t drain_in_background(int fd)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        if (::dup2(fd, 0) == 0) {
            ::close_range(1, ~0U, 0);
            ::fcntl(0, F_SETFL, 0);
            char buf[4096];
            for (;;) {
                const ssize_t n = ::read(0, buf, sizeof buf);
                if (n == 0 || (n < 0 && errno != EINTR))
                    break;
            }
        }
        ::_exit(0);
    }
    return pid;
}

// error_fd: the pipe end the error stream goes to, or -1 for /dev/null.
unsigned spawn(const std::vector<std::string>& argv, int error_fd, pid_t& pid)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (error_fd < 0)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, error_fd, 2);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const int err = ::posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return err == 0 ? exec_started : result_of_errno(err, argv[0]);
}

} // namespace

bool reap_orphans()
{
    std::lock_guard lock(orphan_mutex);
    std::erase_if(orphans, [](const Orphan& o) {
        int st = 0;
        const pid_t r = ::waitpid(o.pid, &st, WNOHANG);
        const bool gone = r == o.pid || (r < 0 && errno == ECHILD);
        if (gone)
            remove_status_dir(o.status_dir);
        return gone;
    });
    return orphans.empty();
}

std::string describe(const ExitStatus& s)
{
    switch (s.kind) {
    case ExitStatus::Kind::exited: return "exit status " + std::to_string(s.value);
    case ExitStatus::Kind::signalled: return "signal " + std::to_string(s.value);
    case ExitStatus::Kind::unknown: break;
    }
    return "unknown end";
}

Process::Process(pid_t pid, int error_pipe) : pid_(pid), error_pipe_(error_pipe) {}

Process::Process(pid_t pid, std::string status_dir) : pid_(pid), status_dir_(std::move(status_dir)) {}

Process::~Process()
{
    if (!done_) {
        // A terminal helper still writes its status file by name, so that
        // folder stays until the program is reaped (and no other run can be
        // given the same name).
        std::lock_guard lock(orphan_mutex);
        orphans.push_back({pid_, status_dir_});
        if (error_pipe_ >= 0)
            if (const pid_t reader = drain_in_background(error_pipe_); reader > 0)
                orphans.push_back({reader, ""});
    }
    if (error_pipe_ >= 0)
        ::close(error_pipe_);
}

void Process::read_error_pipe(bool ended)
{
    if (error_pipe_ < 0)
        return;
    // Read in rounds between the polls; a round is bounded so that a program
    // that writes without end cannot hold the caller, and the pipe is large
    // enough that it seldom has to wait for the next round.
    char buf[65536];
    for (std::size_t round = 0; ended || round < 64; ++round) {
        const ssize_t n = ::read(error_pipe_, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        error_lines_.feed(std::string_view(buf, static_cast<std::size_t>(n)));
    }
}

bool Process::finished()
{
    if (done_)
        return true;
    read_error_pipe(false);
    int st = 0;
    const pid_t r = ::waitpid(pid_, &st, WNOHANG);
    if (r == 0)
        return false;
    done_ = true;
    if (r != pid_) {
        status_ = {};
    } else if (WIFEXITED(st)) {
        status_ = {ExitStatus::Kind::exited, WEXITSTATUS(st)};
    } else if (WIFSIGNALED(st)) {
        status_ = {ExitStatus::Kind::signalled, WTERMSIG(st)};
    }
    if (!status_dir_.empty()) {
        // The terminal's own end says nothing about the program: the helper's
        // status file does ("N" exit status, "sN" signal, then the program's
        // last and first error lines); none means the program did not end by itself
        // (the window was closed).
        std::vector<std::string> lines;
        status_ = {};
        if (read_lines(status_dir_ + "/status", lines) && !lines.empty() && !lines[0].empty()) {
            const bool sig = lines[0][0] == 's';
            const std::string digits = sig ? lines[0].substr(1) : lines[0];
            if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
                status_ = {sig ? ExitStatus::Kind::signalled : ExitStatus::Kind::exited, std::atoi(digits.c_str())};
            if (lines.size() > 1)
                last_error_line_ = lines[1].substr(0, error_line_limit);
            if (lines.size() > 2)
                first_error_line_ = lines[2].substr(0, error_line_limit);
            if (lines.size() > 3)
                place_line_ = lines[3].substr(0, error_line_limit);
        }
    } else {
        read_error_pipe(true);
        last_error_line_ = error_lines_.last();
        first_error_line_ = error_lines_.first();
        place_line_ = error_lines_.place();
    }
    if (error_pipe_ >= 0) {
        ::close(error_pipe_);
        error_pipe_ = -1;
    }
    remove_status_dir(status_dir_);
    status_dir_.clear();
    reap_orphans();
    return true;
}

unsigned check_program(const std::string& path)
{
    struct stat st {};
    if (path.empty())
        return exec_file_not_found;
    if (::stat(path.c_str(), &st) != 0)
        return result_of_errno(errno, path);
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0)
        return exec_access_denied;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return result_of_errno(errno, path);
    char head[4] = {};
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    const bool script = n >= 2 && head[0] == '#' && head[1] == '!';
    const bool elf = n == 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0;
    return script || elf ? exec_started : exec_bad_format;
}

StartResult Launcher::start(const std::vector<std::string>& argv_in, std::uint16_t show) const
{
    reap_orphans();
    StartResult result;
    if (argv_in.empty() || argv_in[0].empty()) {
        result.code = exec_file_not_found;
        return result;
    }
    std::vector<std::string> argv = argv_in;
    if (ends_with_bat(argv[0])) {
        if (!file_exists(argv[0])) {
            result.code = directory_exists(argv[0]) ? exec_access_denied : missing_file_result(argv[0]);
            return result;
        }
        argv.insert(argv.begin(), batch_runner);
    }
    result.code = check_program(argv[0]);
    if (result.code <= 31)
        return result;

    std::string status_dir;
    if (show != show_hidden && !terminal_helper.empty() && has_display() && check_program(terminal_helper) > 31) {
        std::string term = find_in_path("xterm");
        const bool xterm = !term.empty();
        if (!xterm)
            term = find_in_path("x-terminal-emulator");
        char dir[] = "/tmp/quellart-run-XXXXXX";
        if (!term.empty() && ::mkdtemp(dir)) {
            status_dir = dir;
            std::vector<std::string> wrapped{term};
            if (xterm && show == show_minimized)
                wrapped.push_back("-iconic");
            wrapped.push_back("-T");
            wrapped.push_back(file_name_part(argv_in[0]));
            wrapped.push_back("-e");
            wrapped.push_back(terminal_helper);
            wrapped.push_back(status_dir + "/status");
            wrapped.insert(wrapped.end(), argv.begin(), argv.end());
            argv = std::move(wrapped);
        }
    }

    pid_t pid = 0;
    if (!status_dir.empty()) {
        // A terminal's own error stream goes nowhere; the helper keeps the
        // program's lines.
        result.code = spawn(argv, -1, pid);
        if (result.code > 31)
            result.process = std::make_unique<Process>(pid, status_dir);
        else
            remove_status_dir(status_dir);
        return result;
    }
    // A hidden program's error stream comes through a pipe, read as it
    // comes; without one it goes nowhere.
    int fds[2] = {-1, -1};
    const bool piped = ::pipe2(fds, O_CLOEXEC) == 0;
    if (piped) {
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        ::fcntl(fds[0], F_SETPIPE_SZ, 1 << 20);
    }
    result.code = spawn(argv, piped ? fds[1] : -1, pid);
    if (piped)
        ::close(fds[1]);
    if (result.code > 31) {
        result.process = std::make_unique<Process>(pid, piped ? fds[0] : -1);
    } else if (piped) {
        ::close(fds[0]);
    }
    return result;
}

} // namespace winapi
