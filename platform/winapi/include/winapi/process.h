// Starting programs the way the front-end expects of the Windows program
// start: an argument vector (never a shell), a show command, and a result
// in the old start function's terms: 31 or below is a failure, above 31 the
// program runs. A path ending in ".bat" runs through the batch runner. The
// started program is put in a session of its own and runs to its end even
// when the front-end ends first; the returned handle tells when it ended
// and the lines of its error stream that say why.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "winapi/error_line.h"
#include <string>
#include <vector>

namespace winapi {

// Show commands.
inline constexpr std::uint16_t show_hidden = 0;
inline constexpr std::uint16_t show_shown = 5;
inline constexpr std::uint16_t show_minimized = 6;

// The most of a program's last error line that is kept.
inline constexpr std::size_t error_line_limit = 1024;

// Start results.
inline constexpr unsigned exec_out_of_resources = 0;
inline constexpr unsigned exec_file_not_found = 2;
inline constexpr unsigned exec_path_not_found = 3;
inline constexpr unsigned exec_access_denied = 5;
inline constexpr unsigned exec_bad_format = 11;
inline constexpr unsigned exec_started = 33;

struct ExitStatus {
    enum class Kind { exited, signalled, unknown };
    Kind kind = Kind::unknown;
    int value = 0; // exit status or signal number

    bool ok() const { return kind == Kind::exited && value == 0; }
};

// "exit status 20", "signal 9", "unknown end".
std::string describe(const ExitStatus& s);

class Process {
public:
    // A hidden program: error_pipe is the read end of its error stream (-1
    // for none), read as the program writes it. A program in a terminal
    // window: status_dir holds the terminal helper's status file.
    Process(pid_t pid, int error_pipe);
    Process(pid_t pid, std::string status_dir);
    // A child still running is left to run on and reaped later; what it
    // still writes to its error stream is read to its end by a process of
    // its own, so that the program never finds the stream closed.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // False while the program runs; once true, status() tells how it ended
    // and last_error_line() holds the last line that is not empty of what it
    // wrote to its error stream (at most error_line_limit bytes; "" for none).
    bool finished();
    const ExitStatus& status() const { return status_; }
    const std::string& last_error_line() const { return last_error_line_; }
    // The first such line that is not one of the batch runner's complaints
    // about its del lines: of a batch run, the reason of the first program
    // that failed ("" for none).
    const std::string& first_error_line() const { return first_error_line_; }
    // The converter's line after that first line that names the cell text
    // file and the line it refused ("cell text file \"a.txt\", line 3"), or "".
    const std::string& place_line() const { return place_line_; }
    pid_t pid() const { return pid_; }

private:
    // Reads what the error pipe holds now; to its end once the program has
    // ended (a program it left running that holds the stream is not waited
    // for).
    void read_error_pipe(bool ended);

    pid_t pid_;
    int error_pipe_ = -1;
    ErrorLines error_lines_{error_line_limit};
    // Where the terminal helper leaves the status and the lines (terminal
    // runs); "" for a hidden program.
    std::string status_dir_;
    bool done_ = false;
    ExitStatus status_;
    std::string last_error_line_, first_error_line_, place_line_;
};

struct StartResult {
    unsigned code = exec_out_of_resources;
    std::unique_ptr<Process> process; // set when code > 31
};

struct Launcher {
    // Program that runs a batch file given as its one argument.
    std::string batch_runner;
    // Program that runs "helper STATUSFILE PROGRAM ARGS..." inside a terminal
    // window and leaves in STATUSFILE the exit status and the last and first
    // lines the program wrote to its error stream (see termwait.cpp); empty
    // for none.
    std::string terminal_helper;

    // Hidden runs the program with no window, its input and output on
    // /dev/null and its error stream into a pipe that the handle reads.
    // Minimized and shown run it inside a terminal window
    // (xterm, iconified when minimized, else x-terminal-emulator) when a
    // display, a terminal and the helper are there; otherwise as hidden.
    StartResult start(const std::vector<std::string>& argv, std::uint16_t show) const;
};

// Reaps the programs whose handle was dropped while they still ran, and the
// readers of their error streams (and removes their status folders); true
// when none is left running.
bool reap_orphans();

// Checks that a program file could be started: 2, 3, 5 or 11 when not,
// exec_started when it looks startable.
unsigned check_program(const std::string& path);

} // namespace winapi
