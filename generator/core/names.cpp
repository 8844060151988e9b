#include "core/names.h"

#include "common/text.h"
#include "core/run.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace core {

std::string m_str_older(int n)
{
    const int a = n < 0 ? -n : n;
    std::string s(1, n < 0 ? 'n' : '0');
    s += static_cast<char>('0' + a / 10 % 10);
    s += static_cast<char>('0' + a % 10);
    return s;
}

std::string m_str_newer(int n)
{
    static const char digits[] = "0123456789ABCDEF";
    const int v = (n < 0 ? n + 256 : n) & 0xff;
    return {digits[v / 16], digits[v % 16]};
}

std::string cell_name(const Run& run, int xx, int yy, int level)
{
    std::string s = run.base_cell_name;
    if (run.num_levels > 1) {
        s += ", Level ";
        s += std::to_string(run.level_number(level));
    }
    s += ", (";
    s += std::to_string(xx);
    s += ", ";
    s += std::to_string(yy);
    s += ')';
    return s;
}

namespace {
std::string zero_padded(int value, int digits)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
    return buffer;
}
} // namespace

std::string cell_stem(const Run& run, int m_x, int m_y, int level)
{
    std::string s;
    if (run.settings.stems == StemForm::older) {
        s = run.base_file_name + m_str_older(m_x) + "_" + m_str_older(m_y);
        if (run.num_levels > 1)
            s += "_" + zero_padded(run.level_number(level), 8);
    } else {
        s = m_str_newer(m_x) + m_str_newer(m_y);
        if (run.num_levels > 1)
            s += zero_padded(level - 1, 3);
    }
    s += '.';
    return s;
}

namespace {

// Reads one coordinate text at name[p]; true with the value when it is one of
// this run's coordinates.
bool take_coordinate(const Run& run, std::string_view name, std::size_t& p, int& value)
{
    if (name.size() < p + (run.settings.stems == StemForm::older ? 3 : 2))
        return false;
    if (run.settings.stems == StemForm::older) {
        const char sign = name[p];
        const char d1 = name[p + 1], d2 = name[p + 2];
        if ((sign != '0' && sign != 'n') || d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9')
            return false;
        value = (d1 - '0') * 10 + (d2 - '0');
        if (sign == 'n')
            value = -value;
        if (sign == 'n' && value == 0)
            return false;
        p += 3;
    } else {
        auto hex = [](char c) {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            return -1;
        };
        const int h1 = hex(name[p]), h2 = hex(name[p + 1]);
        if (h1 < 0 || h2 < 0)
            return false;
        value = h1 * 16 + h2;
        if (value > 127)
            value -= 256;
        p += 2;
    }
    return value > -run.dungeon_size && value < run.dungeon_size;
}

bool take_digits(std::string_view name, std::size_t& p, int count, int& value)
{
    if (name.size() < p + static_cast<std::size_t>(count))
        return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = name[p + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    p += static_cast<std::size_t>(count);
    return true;
}

} // namespace

namespace {

// Whether a name is `prefix` followed by the rest of a cell file name of this
// run: the coordinates (and the level), then ".txt" or ".esp".
bool is_cell_file_with_prefix(const Run& run, std::string_view name, std::string_view prefix)
{
    const std::string lower = common::to_lower_ascii(name);
    std::string_view n = lower;
    std::size_t p = 0;
    int x = 0, y = 0;
    if (run.settings.stems == StemForm::older) {
        const std::string base = common::to_lower_ascii(prefix);
        if (n.substr(0, base.size()) != base)
            return false;
        p = base.size();
        if (!take_coordinate(run, n, p, x) || p >= n.size() || n[p++] != '_' ||
            !take_coordinate(run, n, p, y))
            return false;
        if (run.num_levels > 1) {
            int level = 0;
            if (p >= n.size() || n[p++] != '_' || !take_digits(n, p, 8, level) ||
                level <= run.lev_offset || level > run.lev_offset + run.num_levels)
                return false;
        }
    } else {
        if (!take_coordinate(run, n, p, x) || !take_coordinate(run, n, p, y))
            return false;
        if (run.num_levels > 1) {
            int place = 0;
            if (!take_digits(n, p, 3, place) || place >= run.num_levels)
                return false;
        }
    }
    const std::string_view rest = n.substr(p);
    return rest == ".txt" || rest == ".esp";
}

std::size_t leaf_start(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

} // namespace

bool is_cell_file_name(const Run& run, std::string_view name)
{
    return is_cell_file_with_prefix(run, name, run.settings.stems == StemForm::older ? run.base_file_name : "");
}

std::string cell_file_folder(const Run& run)
{
    if (run.settings.stems != StemForm::older)
        return {};
    return run.base_file_name.substr(0, leaf_start(run.base_file_name));
}

bool is_cell_file_leaf(const Run& run, std::string_view leaf)
{
    if (run.settings.stems != StemForm::older)
        return is_cell_file_with_prefix(run, leaf, "");
    const std::string_view base = run.base_file_name;
    return is_cell_file_with_prefix(run, leaf, base.substr(leaf_start(base)));
}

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
    std::size_t real = 0;          // the leading parts of `done` that exist and are no link
    if (name.empty() || name.front() != '/') {
        std::error_code error;
        std::filesystem::path start = std::filesystem::canonical(folder, error);
        const bool found = !error;
        if (!found)
            start = std::filesystem::absolute(folder, error).lexically_normal();
        for (std::string& part : path_parts(start.string()))
            done.push_back(std::move(part));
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

std::string folder_of(const FilePlace& place)
{
    const std::size_t slash = place.path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : place.path.substr(0, slash);
}

std::string leaf_of(const FilePlace& place) { return place.path.substr(leaf_start(place.path)); }

} // namespace core
