#include "batchrun/builtins.h"

#include "plugin/converter.h"
#include "plugin/joiner.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

namespace batchrun {

Builtins::Builtins(const std::string& own_dir, const plugin::ProgramEnv& env, char* const* envp)
    : own_{{plugin::ressly4_main, false, 0, 0}, {plugin::mendle_main, false, 0, 0}}, env_(env), envp_(envp),
      home_fd_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC))
{
    const char* names[] = {"ressly4", "mendle"};
    for (int i = 0; i < 2; ++i) {
        struct stat st;
        const std::string file = own_dir + "/" + names[i];
        if (!own_dir.empty() && ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            own_[i].found = true;
            own_[i].dev = st.st_dev;
            own_[i].ino = st.st_ino;
        }
    }
    env_.dir.clear();
}

Builtins::~Builtins()
{
    if (home_fd_ >= 0)
        ::close(home_fd_);
}

// The own program that a found program is, or nullptr. It must be a file
// that could be started: one that has lost its execute bit is left to the
// process start, which reports it. A program that the search found has been
// looked at already.
Builtins::Main Builtins::own_main(const std::string& program, int dir_fd, const struct stat* found) const
{
    struct stat st;
    if (found == nullptr && ::fstatat(dir_fd, program.c_str(), &st, 0) != 0)
        return nullptr;
    const struct stat& file = found != nullptr ? *found : st;
    for (const Own& own : own_)
        if (own.found && own.dev == file.st_dev && own.ino == file.st_ino)
            return found != nullptr || ::faccessat(dir_fd, program.c_str(), X_OK, AT_EACCESS) == 0 ? own.main
                                                                                                     : nullptr;
    return nullptr;
}

bool Builtins::start(const std::string& program, const std::vector<std::string>& words, int dir_fd,
                     const struct stat* found)
{
    if (const Main main = own_main(program, dir_fd, found))
        return run_inside(main, program, words, dir_fd);
    return start_process(program, words, dir_fd, envp_, env_.err);
}

bool Builtins::run_inside(Main main, const std::string& program, const std::vector<std::string>& words, int dir_fd)
{
    // The run's relative names are taken in the line's folder, as the
    // process would take them in the folder it starts in.
    if (::fchdir(dir_fd) != 0) {
        std::fprintf(env_.err, "batchrun: cannot start \"%s\": %s\n", program.c_str(), std::strerror(errno));
        return false;
    }
    int status;
    try {
        status = main(words, env_);
    } catch (const std::exception& e) {
        // Only memory that runs out (or a string past its largest size) gets
        // here. The process would have ended by a signal; the batch run goes
        // on as after that failed line.
        std::fprintf(env_.err, "batchrun: \"%s\" failed: %s\n", program.c_str(), e.what());
        status = -1;
    }
    // What the process's exit would have flushed.
    std::fflush(env_.out);
    std::fflush(env_.err);
    if (home_fd_ >= 0 && ::fchdir(home_fd_) != 0)
        std::fprintf(env_.err, "batchrun: cannot return to its folder: %s\n", std::strerror(errno));
    return status == 0;
}

std::string own_folder()
{
    char file[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", file, sizeof file);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof file)
        return {};
    const std::string path(file, static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace batchrun
