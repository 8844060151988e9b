/*
 * Resolves a file name into an absolute path by walking its parts one at a time, and pairs that
 * path with the device and inode stat reports. The walk also yields a path for names whose last
 * parts do not exist. same_file compares two such places, while is_linked_cell_file looks through
 * a folder for a cell file name with the same device and inode.
 */
#include "core/file_identity.h"

#include "common/text.h"
#include "core/names.h"

#include <algorithm>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace core {

namespace {

// The parts of a path between its slashes; empty parts are dropped.
std::deque<std::string> path_parts(std::string_view path)
{
    std::deque<std::string> parts;
    std::size_t p = 0;
    while (p <= path.size()) {
        std::size_t slash = path.find('/', p);
        if (slash == std::string_view::npos)
            slash = path.size();
        if (slash > p)
            parts.emplace_back(path.substr(p, slash - p));
        p = slash + 1;
    }
    return parts;
}

std::string joined_path(const std::vector<std::string>& parts)
{
    std::string path;
    for (const std::string& part : parts)
        path += "/" + part;
    return path.empty() ? "/" : path;
}

// As many links as the system follows for one path before it gives up.
constexpr int max_links = 40;

} // namespace

FilePlace file_place(const std::filesystem::path& folder, std::string_view name)
{
    std::vector<std::string> done; // the parts of the path so far
    // Equal to done.size() while every part so far exists; once a part is missing it stays behind,
    // and later parts are added without asking the system.
    std::size_t real = 0;          // the leading parts of `done` that exist and are no link
    if (name.empty() || name.front() != '/') {
        std::error_code error;
        std::filesystem::path start = std::filesystem::canonical(folder, error);
        const bool found = !error;
        if (!found)
            start = std::filesystem::absolute(folder, error).lexically_normal();
        for (std::string& part : path_parts(start.string()))
            done.push_back(std::move(part));
        // A canonical folder holds no links, so all its parts count as checked.
        real = found ? done.size() : 0;
    }
    std::deque<std::string> todo = path_parts(name);
    int links = 0;
    while (!todo.empty()) {
        std::string part = std::move(todo.front());
        todo.pop_front();
        if (part == ".")
            continue;
        if (part == "..") {
            if (!done.empty())
                done.pop_back();
            // Leaving a missing part turns checking on again: in /a/no/../b, real is 1 after "no",
            // ".." cuts done to 1 as well, and b is looked up.
            real = std::min(real, done.size());
            continue;
        }
        done.push_back(std::move(part));
        if (real + 1 != done.size())
            continue; // below a part that does not exist: taken as written
        const std::string path = joined_path(done);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        // Past the limit a link is kept as a plain part, so a loop of links still ends.
        if (S_ISLNK(st.st_mode) && links < max_links) {
            std::error_code error;
            const std::string target = std::filesystem::read_symlink(path, error).string();
            if (!error) {
                ++links;
                done.pop_back();
                if (!target.empty() && target.front() == '/') {
                    done.clear();
                    real = 0;
                }
                std::deque<std::string> target_parts = path_parts(target);
                todo.insert(todo.begin(), target_parts.begin(), target_parts.end());
                continue;
            }
        }
        real = done.size();
    }
    FilePlace place;
    place.path = joined_path(done);
    struct stat st {};
    // An absolute name replaces the folder in this join. stat follows links, so the identity is
    // that of the final file.
    if (::stat((folder / std::string(name)).c_str(), &st) == 0) {
        place.exists = true;
        place.device = st.st_dev;
        place.inode = st.st_ino;
        place.names = st.st_nlink;
    }
    return place;
}

bool is_linked_cell_file(const Run& run, const FilePlace& place, const std::string& folder)
{
    if (!place.exists || place.names < 2)
        return false;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    bool found = false;
    while (!found) {
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr)
            break;
        if (!is_cell_file_leaf(run, entry->d_name))
            continue;
        // A cell file name that is a symbolic link is written through it.
        struct stat st {};
        // Inode numbers are unique only within one device, so both must match. An entry that
        // cannot be read counts as no match.
        found = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && st.st_dev == place.device &&
                st.st_ino == place.inode;
    }
    ::closedir(dir);
    return found;
}

bool same_file(const FilePlace& a, const FilePlace& b)
{
    return common::iequals(a.path, b.path) || (a.exists && b.exists && a.device == b.device && a.inode == b.inode);
}

} // namespace core
