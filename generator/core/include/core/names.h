// Cell names and cell file stems.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace core {

struct Run;

// Older coordinate text: "0" or "n", then the two digits of |n| (5 -> "005",
// -12 -> "n12").
std::string m_str_older(int n);
// Newer coordinate text: two upper-case hexadecimal digits of n (n + 256 when
// negative): 10 -> "0A", -1 -> "FF".
std::string m_str_newer(int n);

// Name of cell (xx, yy) on the run's level `level` (1 = first level built):
// "%s, (%d, %d)" with one level, "%s, Level %d, (%d, %d)" with several.
std::string cell_name(const Run& run, int xx, int yy, int level);

// The cell file stem, ending in "."; "txt" or "esp" completes it.
std::string cell_stem(const Run& run, int m_x, int m_y, int level);

// Whether a file name (compared without regard to case) is the cell text or
// cell esp file name of some cell and level of this run.
bool is_cell_file_name(const Run& run, std::string_view name);

// The folder part of the cell file names ("" or ending in "/"): the folder
// part of the base outfile name for the older stems, "" for the newer.
std::string cell_file_folder(const Run& run);
// Whether a name without folder part (compared without regard to case) is
// the cell text or cell esp file name of some cell and level of this run
// inside cell_file_folder().
bool is_cell_file_leaf(const Run& run, std::string_view leaf);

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

// The folder of a place's path ("/" for a file in the root).
std::string folder_of(const FilePlace& place);
// The last part of a place's path.
std::string leaf_of(const FilePlace& place);

} // namespace core
