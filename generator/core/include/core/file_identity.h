// Which file a name leads to: the path it resolves to and the file's
// identity, so that two names of one file (by letter case, a symbolic link or
// a hard link) are known as one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace core {

struct Run;

// Where a file name leads from a folder: the absolute path with "." and ".."
// taken out and every symbolic link along the part that exists followed (a
// link whose target is missing included), and, when the name leads to a file
// that exists, that file's device, inode and number of names (hard links).
struct FilePlace {
    std::string path;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    nlink_t names = 0;
};
FilePlace file_place(const std::filesystem::path& folder, std::string_view name);

// Two places are the same file when their paths match without regard to
// letter case or when both exist with the same device and inode.
bool same_file(const FilePlace& a, const FilePlace& b);

// Whether a file that exists and has more than one name is, under another
// of its names in `folder` (a path as in FilePlace), a cell text or cell esp
// file of this run (is_cell_file_leaf). The folder is read only when the
// file's number of names says there is another, and its names are matched;
// the run's cell names are never made one by one.
bool is_linked_cell_file(const Run& run, const FilePlace& place, const std::string& folder);

} // namespace core
