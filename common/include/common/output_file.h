// How every program writes a file: the one rule of the generators, the
// converter and the joiner.
//
// Symbolic links under the name are followed first, so that what is written
// is the file the links lead to (a dangling link's target is created). Only
// a regular file, or a name not yet taken, is written: a folder, a fifo, a
// device or a socket at the name is refused without being opened, so that
// nothing ever waits at an open. The file is written under a temporary name
// beside it (temporary_name) and renamed into place once it is complete and
// checked; a run that fails or never renames removes the temporary file and
// leaves whatever was under the name before (unless remove_earlier() took it
// away).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace common {

// The last part of a name (after its last '/') and the folder part before
// it ("." for none, "/" for the root).
std::string_view leaf_part(std::string_view name);
std::string folder_part(std::string_view name);

// What stands at an output name, once its links are followed.
enum class OutputPlace {
    writable,       // a regular file, or a name not yet taken in a folder that exists
    folder,         // a folder (or an empty name, or one ending in '/')
    missing_folder, // the folder the name lies in does not exist
    not_regular,    // a fifo, a device or a socket
    unresolvable,   // a loop of links, or an error reading one
};

// Where the name leads (`target`: the name the links end at, taken as the
// links say, relative links against the link's own folder) and what stands
// there; `mode`, `device` and `inode` describe an existing regular file
// (`exists`). Only lstat and readlink are called: nothing is opened. The
// folder of a name not yet taken is looked at only when `check_folder` is
// set (creating the file tells anyway).
struct OutputTarget {
    std::string target;
    OutputPlace place = OutputPlace::unresolvable;
    bool exists = false;
    mode_t mode = 0;
    dev_t device = 0;
    ino_t inode = 0;
};
OutputTarget find_output_target(const std::string& name, bool check_folder = false);

// The temporary names of a file: "<name>.~tmp-<six letters or digits>" and
// the name's extension again ("dun000_000.txt.~tmp-Ab12Cd.txt"), in the
// file's own folder, so that the rename stays on one file system, and so
// that what counts a folder's files by their extension (the front-end's
// progress while a generator writes) counts the file while it is written.
// The name part is cut where the whole would pass 255 characters.
std::string temporary_name(const std::string& target, unsigned attempt);
// Whether a name without folder part has the shape of a temporary name (as
// temporary_name makes them, spelt exactly so): what a later run clears
// when a killed run left it behind.
bool is_temporary_name(std::string_view leaf);

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // The file and its temporary go with the move; the moved-from file is
    // closed and holds no temporary. Assigning over a file abandons it first.
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    ~OutputFile() { abandon(); }

    // Creates the temporary file for binary writing; false (errno set) when
    // the name is refused or the file cannot be created; place() then tells
    // why.
    bool create(const std::string& name);
    OutputPlace place() const { return place_; }
    int fd() const { return fd_; }
    // The file as a stdio stream, made on first use; nullptr when not open.
    std::FILE* stream();

    // Flushes and closes; false when a write, the flush or the close failed,
    // after which the temporary file is gone.
    bool finish();
    // Renames the finished file into place; false (temporary removed) when
    // the rename failed.
    bool rename_into_place();
    // finish() and rename_into_place().
    bool commit() { return finish() && rename_into_place(); }
    // Hands the finished temporary file to the caller, who renames it (or
    // removes it) later; rename_temporary() does the rename.
    std::string release_temporary();

    // Removes the regular file that stood under the name when create() ran,
    // so that a run that fails leaves nothing under it; false (errno set)
    // when it could not be removed.
    bool remove_earlier();
    // Closes without renaming and removes the temporary file.
    void abandon();

    // Whether it is the one that stood under the target name.
    bool is_earlier_file(dev_t dev, ino_t ino) const;

    const std::string& target() const { return target_; }

private:
    void close_quietly();

    int fd_ = -1;
    std::FILE* f_ = nullptr;
    OutputPlace place_ = OutputPlace::unresolvable;
    std::string target_;
    std::string temp_;
    bool had_target_ = false;
    dev_t target_dev_ = 0;
    ino_t target_ino_ = 0;
};

// Renames a temporary file handed over by release_temporary() to its
// target (the target() of the file that made it); false (errno set,
// temporary removed) when that failed.
bool rename_temporary(const std::string& temporary, const std::string& target);

// Whether two names lead to the same file or the same place: the same
// existing file (device and inode), or the same name in the same folder.
// Links are followed in both (find_output_target).
bool same_place(const std::string& a, const std::string& b);

} // namespace common
