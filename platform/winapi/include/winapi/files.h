// File helpers of the front-end: existence, deletion, folders, copy with
// overwrite, counting the files of a folder that match a mask, and text
// files as lists of lines. Paths and lines are bytes; folders are written
// with a trailing '/'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winapi {

bool file_exists(const std::string& path);      // a file, not a folder
bool directory_exists(const std::string& path);
bool delete_file(const std::string& path);      // false when nothing was deleted
// Creates the folder with every missing parent; true when it exists after.
bool create_directories(const std::string& path);
// Makes the folder current; on failure false and, when asked, the reason.
bool set_current_directory(const std::string& path, std::string* error = nullptr);

// True when both names lead to the same existing file.
bool same_file(const std::string& a, const std::string& b);
// True when both names lead to the same existing file, or spell the same
// path once "." and ".." are taken out (for files not there yet).
bool same_file_or_path(const std::string& a, const std::string& b);
// Copies source to target, replacing a target that exists. Copying a file
// onto itself leaves it alone and counts as done.
bool copy_file_overwrite(const std::string& source, const std::string& target);

// Wildcard match without regard to ASCII letter case: '*' any run of
// characters, '?' any one character.
bool match_mask(std::string_view name, std::string_view pattern);
// Number of files (not folders) in the folder whose names match the mask;
// a mask may join several patterns with ';'. A missing folder has none.
int count_files(const std::string& directory, std::string_view mask);

// The folder part of a path with its trailing '/', or "" when there is none.
std::string directory_part(std::string_view path);
// The part after the last '/'.
std::string file_name_part(std::string_view path);
// The path with the extension of its file name (from its last '.') replaced,
// or ext appended when the name has none. ext starts with '.'.
std::string change_extension(std::string_view path, std::string_view ext);

// Reads a text file into lines (LF, CR LF or lone CR end a line; a last line
// without a line end counts; a final line end adds no empty line). False
// when the file cannot be read or is not a regular file (a device or a fifo
// could be endless); lines is then empty.
bool read_lines(const std::string& path, std::vector<std::string>& lines);
// Writes every line followed by CR LF, through a temporary file renamed over
// the target, so that a failed write leaves the old file as it was. A link
// is written through (the file it leads to is replaced, the link stays);
// only a missing or regular file is written: a device, a fifo, a folder or
// a socket is left as it is and the write fails.
bool write_lines(const std::string& path, const std::vector<std::string>& lines);
// Writes bytes the same way.
bool write_file_atomically(const std::string& path, std::string_view bytes);

} // namespace winapi
