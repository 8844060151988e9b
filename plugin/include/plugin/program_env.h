// What ressly4 and mendle take from their surroundings: the folder that
// relative file names are taken in, the clock and the two output streams.
// The programs wire these to the current folder, time() and stdio; tests
// wire them to a temporary folder, a fixed clock and memory streams.
#pragma once

#include "common/output_file.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace plugin {

// File names are plain strings: the converter starts once per cell, and
// links nothing of std::filesystem (whose locale machinery would be set up
// at every start).
struct ProgramEnv {
    std::string dir; // empty: the current folder
    std::uint32_t (*clock)() = nullptr;
    std::FILE* out = stdout;
    std::FILE* err = stderr;

    // A name taken in dir; an absolute name stands as it is.
    std::string path(const std::string& name) const
    {
        if (dir.empty() || (!name.empty() && name[0] == '/'))
            return name;
        return dir.back() == '/' ? dir + name : dir + '/' + name;
    }
};

// time() as an unsigned 32-bit value.
std::uint32_t clock_seconds();

// Inputs are regular files. A device, a fifo or a socket is refused: it may
// never end (a link to /dev/zero) or never let the open return (a fifo that
// no one writes), so it is opened without waiting and closed at once. A
// folder is reported as a file that cannot be opened.
enum class InputStatus { ok, cannot_open, not_regular, read_error };

// Opens a file for binary reading, its status in st; nullptr, with the
// reason in status, when it is not a regular file that can be opened.
std::FILE* open_input_file(const std::string& file, InputStatus& status, struct stat& st);

// The whole of a regular file, read in one piece where its size allows; st
// is the file's status when the result is ok or read_error.
[[nodiscard]] InputStatus read_input_file(const std::string& file, std::string& bytes, struct stat& st);

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// Write the message (or "<what> \"<name>\"" and a line end) to err and
// give the failure status 20.
[[nodiscard]] int fail(std::FILE* err, const char* message);
[[nodiscard]] int fail_named(std::FILE* err, const char* what, const std::string& name);
// "<what> \"<name>\": not a regular file" and a line end; 20.
[[nodiscard]] int fail_not_regular(std::FILE* err, const char* what, const std::string& name);

// An output that cannot be created: "<what> \"<name>\"", with ": not a
// regular file" for a fifo, a device or a socket; 20.
int fail_output(std::FILE* err, const char* what, const std::string& name, common::OutputPlace place);

// Refuses an output that leads to a file the program reads (`input`, by
// device and inode, called `input_what` in the message) or to the seed hold
// file: "<what> \"<name>\": it leads to the <input_what>"; 0 when it leads
// to neither, else 20 after the message.
int refuse_own_file(const ProgramEnv& env, const common::OutputFile& out, const char* what, const std::string& name,
                    const struct stat& input, const char* input_what);

} // namespace plugin
