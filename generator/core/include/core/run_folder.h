// The folder a generator run writes into: one run at a time, the leftovers
// of a killed run cleared, and every output name judged before anything is
// written.
#pragma once

#include "core/run.h"

#include <filesystem>
#include <string>

namespace core {

// An exclusive lock on the folder itself for the whole run: no file is made,
// and the lock goes with the process, a kill included.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();
    // False when another run holds the lock. A folder that cannot be opened
    // or a file system without locks is not locked, and the run goes on.
    bool take(const std::filesystem::path& folder);
    // Whether the lock is held (take() found the folder and it could be
    // locked).
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Refuses, before anything is written, an output name that the run could
// not write or must not write through: a batch, list or cell file name that
// is a folder, a fifo, a device or a loop of links, a batch or list file
// name in a folder that does not exist, and a cell file name that leads (by
// a symbolic or a hard link) to another file of the run, the generator ini
// file, the seed hold file or the output esp file. The cell files already
// there are found in one pass over their folder and each looked at with one
// lstat; links are followed only where a name is one.
void check_output_files(Run& run);

// Removes the files that have the shape of a temporary name
// (common::is_temporary_name) from a folder that this run holds locked:
// what a killed generator, converter or joiner left there, whatever run
// and files it was writing. Folders that are not locked are left alone,
// since a run or a converter working there may own what looks so.
void clear_leftovers(const std::filesystem::path& folder);

// Whether two names lead to one folder.
bool is_same_folder(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace core
