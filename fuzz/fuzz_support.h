// What the fuzz targets share: one scratch folder per process, emptied
// before each input, small file helpers, and the check that ends the run
// with abort() when an output breaks a property, so that libFuzzer keeps
// the input that did it.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

[[noreturn]] inline void violated(const char* property, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property violated: %s\n", file, line, property);
    std::abort();
}

#define FUZZ_CHECK(property) ((property) ? void(0) : ::fuzz::violated(#property, __FILE__, __LINE__))

// The process's scratch folder, emptied: every input starts from nothing.
// Removed when the process ends.
inline const std::filesystem::path& scratch()
{
    struct Folder {
        std::filesystem::path path;
        Folder()
        {
            std::string name = (std::filesystem::temp_directory_path() / "dungeon_fuzz_XXXXXX").string();
            if (::mkdtemp(name.data()) == nullptr)
                std::abort();
            path = name;
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        std::filesystem::remove_all(entry.path());
    return folder.path;
}

inline std::string read_file(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_file(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::abort();
}

// Files by their name relative to a folder.
using Snapshot = std::map<std::string, std::string>;

// Every file below dir (relative name to bytes), folders as names ending
// in '/'.
inline Snapshot snapshot(const std::filesystem::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = std::filesystem::relative(entry.path(), dir).string();
        if (entry.is_directory())
            files[name + "/"] = "";
        else
            files[name] = read_file(entry.path());
    }
    return files;
}

// A stream that swallows what a program writes to standard output or error.
inline std::FILE* null_stream()
{
    static std::FILE* f = std::fopen("/dev/null", "wb");
    return f;
}

// Parts of an input joined by a separator line, as the multi-file targets
// take them.
inline std::vector<std::string_view> split(std::string_view bytes, std::string_view separator, std::size_t most)
{
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < most) {
        const std::size_t at = bytes.find(separator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(bytes.substr(0, at));
        bytes.remove_prefix(at + separator.size());
    }
    parts.push_back(bytes);
    return parts;
}

inline std::uint32_t le32(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The process's open descriptors. batchrun runs the converter and joiner
// lines inside its own process, so a run must leave as many as it found
// (its memory is the leak checker's).
inline std::size_t open_descriptors()
{
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

inline constexpr std::uint32_t fixed_clock = 1700000000;

} // namespace fuzz
