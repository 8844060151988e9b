// An output file that appears under its name only when it is complete.
//
// Symbolic links under the name are followed first, so that what is written
// is the file the links lead to (a dangling link's target is created). A
// regular file (or a name not yet taken) is written under a temporary name
// in the same folder and renamed into place by commit(); a run that fails or
// never commits removes the temporary file and leaves whatever was under the
// name before (unless remove_earlier() took it away). A device such as
// /dev/full or a pipe is written in place, and commit() still reports every
// write, flush and close that failed. An empty name, a name ending in '/' or
// a folder cannot be created.
#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>

namespace plugin {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { abandon(); }

    // Creates the file for binary writing; false when it cannot be created.
    [[nodiscard]] bool create(const std::string& target);
    std::FILE* stream() const { return f_; }
    // Flushes, closes and (for a temporary file) renames it into place;
    // false when any of that failed, after which the temporary file is gone.
    [[nodiscard]] bool commit();
    // Removes the regular file that stood under the name when create() ran,
    // so that a run that fails leaves nothing under it; false (errno set)
    // when it could not be removed.
    [[nodiscard]] bool remove_earlier();
    // Closes without committing and removes the temporary file.
    void abandon();

    // Whether a file (by device and inode) is the one being written or the
    // one that stands under the target name.
    bool is_same_file(dev_t dev, ino_t ino) const;
    // Whether it is the one that stood under the target name.
    bool is_earlier_file(dev_t dev, ino_t ino) const;

private:
    [[nodiscard]] bool create_temporary(bool keep_mode, mode_t earlier_mode);

    std::FILE* f_ = nullptr;
    std::string target_;
    std::string temp_; // empty when written in place
    bool had_target_ = false;
    dev_t target_dev_ = 0;
    ino_t target_ino_ = 0;
    // The file being written, found out when first asked.
    mutable bool known_ = false;
    mutable dev_t dev_ = 0;
    mutable ino_t ino_ = 0;
};

} // namespace plugin
