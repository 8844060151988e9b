// What ressly4 and mendle take from their surroundings: the folder that
// relative file names are taken in, the clock and the two output streams.
// The programs wire these to the current folder, time() and stdio; tests
// wire them to a temporary folder, a fixed clock and memory streams.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace plugin {

struct ProgramEnv {
    std::filesystem::path dir; // empty: the current folder
    std::uint32_t (*clock)() = nullptr;
    std::FILE* out = stdout;
    std::FILE* err = stderr;

    std::filesystem::path path(const std::string& name) const
    {
        return dir.empty() ? std::filesystem::path(name) : dir / name;
    }
};

// time() as an unsigned 32-bit value.
std::uint32_t clock_seconds();

// Opens a file for binary reading; nullptr when it cannot be opened or is a
// folder (which would otherwise open and read as a failure on every read).
std::FILE* open_input_file(const std::filesystem::path& file);

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// Write the message (or "<what> \"<name>\"" and a line end) to err and
// give the failure status 20.
int fail(std::FILE* err, const char* message);
int fail_named(std::FILE* err, const char* what, const std::string& name);

} // namespace plugin
