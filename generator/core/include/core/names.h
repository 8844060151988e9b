// Cell names and cell file stems.
#pragma once

#include <string>
#include <string_view>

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

// The output esp file name: the base outfile name and ".esp".
std::string output_esp_name(const Run& run);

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

} // namespace core
