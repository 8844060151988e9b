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
    ::unlink((dir + "/stderr").c_str());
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

// Up to max bytes of the file from offset from.
std::string read_part(int fd, off_t from, off_t max)
{
    std::string bytes;
    char buf[8192];
    if (::lseek(fd, from, SEEK_SET) != from)
        return bytes;
    while (static_cast<off_t>(bytes.size()) < max) {
        const std::size_t want = std::min(sizeof buf, static_cast<std::size_t>(max - static_cast<off_t>(bytes.size())));
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    return bytes;
}

// The first and the last line of an error stream kept in a file. Only the
// file's start and end are read, so that a program that wrote a great deal
// costs no more than one that wrote a line.
void error_lines_of_file(const std::string& path, std::string& first, std::string& last)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    constexpr off_t part = 64 * 1024;
    struct stat st {};
    const off_t size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    ErrorLines head(error_line_limit);
    head.feed(read_part(fd, 0, part));
    first = head.first();
    last = head.last();
    if (size > part) {
        std::string bytes = read_part(fd, size - part, part);
        // Begun inside a line: that part is no whole line.
        const auto end = bytes.find_first_of("\r\n");
        bytes.erase(0, end == std::string::npos ? bytes.size() : end);
        ErrorLines tail(error_line_limit);
        tail.feed(bytes);
        last = tail.last();
    }
    ::close(fd);
}

// stderr_path: the file the error stream goes to, or "" for none.
unsigned spawn(const std::vector<std::string>& argv, const std::string& stderr_path, pid_t& pid)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (stderr_path.empty())
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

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

Process::Process(pid_t pid, std::string status_dir, bool terminal)
    : pid_(pid), status_dir_(std::move(status_dir)), terminal_(terminal)
{
}

Process::~Process()
{
    if (!done_) {
        // A hidden program holds its error file open and needs no name for
        // it; a terminal helper still writes its status file by name, so that
        // folder stays until the program is reaped (and no other run can be
        // given the same name).
        if (!terminal_) {
            remove_status_dir(status_dir_);
            status_dir_.clear();
        }
        std::lock_guard lock(orphan_mutex);
        orphans.push_back({pid_, status_dir_});
    }
}

bool Process::finished()
{
    if (done_)
        return true;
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
    if (terminal_) {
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
        }
    } else if (!status_dir_.empty()) {
        error_lines_of_file(status_dir_ + "/stderr", first_error_line_, last_error_line_);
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
    bool terminal = false;
    char dir[] = "/tmp/quellart-run-XXXXXX";
    if (::mkdtemp(dir))
        status_dir = dir;
    if (!status_dir.empty() && show != show_hidden && !terminal_helper.empty() && has_display() &&
        check_program(terminal_helper) > 31) {
        std::string term = find_in_path("xterm");
        const bool xterm = !term.empty();
        if (!xterm)
            term = find_in_path("x-terminal-emulator");
        if (!term.empty()) {
            terminal = true;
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

    // A hidden program's error stream goes into the status folder; a
    // terminal's own goes nowhere.
    const std::string stderr_path = terminal || status_dir.empty() ? std::string() : status_dir + "/stderr";
    pid_t pid = 0;
    result.code = spawn(argv, stderr_path, pid);
    if (result.code > 31)
        result.process = std::make_unique<Process>(pid, status_dir, terminal);
    else
        remove_status_dir(status_dir);
    return result;
}

} // namespace winapi
