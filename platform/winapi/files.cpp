/*
 * Wraps POSIX file calls and the shared helpers from common in small functions that report failure
 * by their return value rather than by throwing errors of their own. The functions hold no state
 * between calls, but relative names depend on the process's current folder, which
 * set_current_directory changes. Whole-file reads go through read_all and whole-file writes
 * through write_file_atomically, so copying and the line functions hold the complete contents in
 * memory between the two. The existence checks use stat and so judge what a link leads to, not the
 * link.
 */
#include "winapi/files.h"

#include "common/file_text.h"
#include "common/output_file.h"
#include "common/text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace winapi {

namespace {

bool read_all(const std::string& path, std::string& bytes)
{
    // Required by the call, then dropped: callers learn only that the read failed, not why.
    int error = 0;
    return common::read_whole_file(AT_FDCWD, path, bytes, error) == common::ReadStatus::ok;
}

} // namespace

// A link whose target is gone counts as missing; a device or a fifo counts as a file, though
// read_all refuses it.
bool file_exists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool directory_exists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool delete_file(const std::string& path)
{
    // unlink removes the name itself, so for a link the link goes and the file it leads to stays.
    return file_exists(path) && ::unlink(path.c_str()) == 0;
}

bool create_directories(const std::string& path)
{
    if (path.empty())
        return false;
    std::string prefix;
    std::size_t pos = 0;
    // Each round takes a longer prefix: "a/b" gives "a", then "a/b". A leading '/' gives an empty
    // prefix, which is skipped.
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string::npos)
            slash = path.size();
        prefix = path.substr(0, slash);
        if (!prefix.empty() && !directory_exists(prefix)) {
            // EEXIST is tolerated because another process may create the folder between the check
            // and mkdir. If the name is a file instead, the final check returns false.
            if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
                return false;
        }
        pos = slash + 1;
    }
    return directory_exists(path);
}

bool set_current_directory(const std::string& path, std::string* error)
{
    if (::chdir(path.c_str()) == 0)
        return true;
    if (error)
        *error = std::strerror(errno);
    return false;
}

bool same_file(const std::string& a, const std::string& b)
{
    struct stat sa {}, sb {};
    // An inode number is unique only within its device, so both must agree.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool same_file_or_path(const std::string& a, const std::string& b)
{
    // The second comparison is purely textual: for files not there yet, a relative and an absolute
    // spelling of one path differ.
    return same_file(a, b) ||
           std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

bool copy_file_overwrite(const std::string& source, const std::string& target)
{
    // Must come before the read, so that a file copied onto itself is not rewritten.
    if (same_file(source, target))
        return true;
    std::string bytes;
    if (!read_all(source, bytes))
        return false;
    return write_file_atomically(target, bytes);
}

bool match_mask(std::string_view name, std::string_view pattern)
{
    // Iterative wildcard match with one back-track point for the last '*'.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || common::iequals(pattern.substr(p, 1), name.substr(n, 1)))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // Let the last '*' take one more character and retry from there. With "aab" and "*ab",
            // 'b' fails against the second 'a', so mark becomes 1 and "ab" then matches.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over match the empty run.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

int count_files(const std::string& directory, std::string_view mask)
{
    std::vector<std::string_view> patterns;
    std::size_t pos = 0;
    while (pos <= mask.size()) {
        std::size_t semi = mask.find(';', pos);
        if (semi == std::string_view::npos)
            semi = mask.size();
        // Empty pieces are dropped, so "*.a;;*.b" gives two patterns and an empty mask counts
        // nothing.
        if (semi > pos)
            patterns.push_back(mask.substr(pos, semi - pos));
        pos = semi + 1;
    }
    DIR* d = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!d)
        return 0;
    int count = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        bool matched = false;
        // Combined into one flag, so a name that fits several patterns counts once.
        for (auto pat : patterns)
            matched = matched || match_mask(name, pat);
        if (!matched || e->d_type == DT_DIR)
            continue;
        // The entry's type is enough, but for links and file systems that
        // do not tell it.
        struct stat st {};
        // fstatat follows links here: a link to a folder or to nothing is not counted.
        if ((e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) ||
            (::fstatat(::dirfd(d), e->d_name, &st, 0) == 0 && !S_ISDIR(st.st_mode)))
            ++count;
    }
    ::closedir(d);
    return count;
}

std::string directory_part(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string file_name_part(std::string_view path)
{
    return std::string(common::leaf_part(path));
}

std::string change_extension(std::string_view path, std::string_view ext)
{
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot before the last '/' belongs to a folder: "a.b/c" with ".txt" becomes "a.b/c.txt".
    const bool has_ext = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    std::string s(has_ext ? path.substr(0, dot) : path);
    s += ext;
    return s;
}

bool read_lines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    std::string bytes;
    if (!read_all(path, bytes))
        return false;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Skip the LF of a CR LF pair, or it would add an empty line.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return true;
}

bool write_lines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& l : lines) {
        bytes += l;
        // Line ends are not remembered by read_lines, so a file read and written back has CR LF
        // throughout.
        bytes += "\r\n";
    }
    return write_file_atomically(path, bytes);
}

bool write_file_atomically(const std::string& path, std::string_view bytes)
{
    // The same rule as every program's output: a link is written through,
    // only a regular file is replaced, the bytes go under a temporary name
    // beside the target and are renamed into place once written.
    common::OutputFile file;
    // The order matters: commit is reached only after every byte was written, so a short write
    // never replaces the target.
    return file.create(path) && common::write_all(file.fd(), bytes.data(), bytes.size()) && file.commit();
}

} // namespace winapi
