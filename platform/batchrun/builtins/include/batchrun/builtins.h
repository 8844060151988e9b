// The program lines that batchrun runs inside its own process, as a command
// shell runs its built-ins: those whose program is the project's own
// converter or joiner, that is the file named ressly4 or mendle in
// batchrun's own folder (the same file by device and inode, however the line
// names it: a path= folder, a full name, another link to it). A line run
// inside gets the words of its line and runs in the batch file's current
// folder; it writes the same files and the same lines on the same streams,
// flushed where the process's exit would flush them, and its status counts
// as the process's. Every other program starts as a process.
//
// This is batchrun's own composition: the batch runner library knows
// nothing of the converter.
#pragma once

#include "batchrun/batchrun.h"
#include "plugin/program_env.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace batchrun {

class Builtins {
public:
    // The own programs are the files ressly4 and mendle in own_dir; env
    // gives their runs the clock and the two streams (its dir is not used).
    // Programs that start as processes get envp (nullptr: this process's
    // environment) and report a failed start on env.err.
    Builtins(const std::string& own_dir, const plugin::ProgramEnv& env, char* const* envp = nullptr);
    ~Builtins();
    Builtins(const Builtins&) = delete;
    Builtins& operator=(const Builtins&) = delete;

    // The start hook of Options: an own program runs inside, any other
    // starts as a process.
    bool start(const std::string& program, const std::vector<std::string>& words, int dir_fd,
               const struct stat* found);
    StartProgram hook()
    {
        return [this](const std::string& program, const std::vector<std::string>& words, int dir_fd,
                      const struct stat* found) { return start(program, words, dir_fd, found); };
    }

private:
    using Main = int (*)(const std::vector<std::string>& args, const plugin::ProgramEnv& env);
    struct Own {
        Main main;
        bool found;
        dev_t dev;
        ino_t ino;
    };

    Main own_main(const std::string& program, int dir_fd, const struct stat* found) const;
    bool run_inside(Main main, const std::string& program, const std::vector<std::string>& words, int dir_fd);

    Own own_[2];
    plugin::ProgramEnv env_;
    char* const* envp_;
    int home_fd_; // the folder the process was in, taken back after each line
};

// The folder of the running program's file, "" when it cannot be told.
std::string own_folder();

} // namespace batchrun
