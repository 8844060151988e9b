/*
 * Guards the folder a run writes to: one run at a time, no output landing on another file of the
 * run, and no temporary files left behind. check_output_files compares files by device and inode
 * as well as by name, because links can make different names lead to one file. It ends the run
 * through Run::fail at the first clash it finds.
 */
#include "core/run_folder.h"

#include "common/output_file.h"
#include "common/seed_hold.h"
#include "common/text.h"
#include "core/file_identity.h"
#include "core/names.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace core {

// Closing the descriptor gives up the lock, so the folder stays held for as long as this object
// lives.
FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// False means just one thing, that someone else holds the lock. A folder that cannot be opened or
// locked for another reason gives true with no lock held, so the run goes on. O_CLOEXEC keeps a
// program started by exec from inheriting the descriptor and holding the lock longer.
bool FolderLock::take(const std::filesystem::path& folder)
{
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return true;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        return true;
    // Read before close, which may change errno.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
    return !held;
}

namespace {

// What an output name is refused for, as the end of "error: the ... name
// \"...\" ..."; nullptr when it may be written.
const char* refusal(common::OutputPlace place)
{
    switch (place) {
    case common::OutputPlace::writable:
        return nullptr;
    case common::OutputPlace::folder:
        return "is a folder";
    case common::OutputPlace::missing_folder:
        return "lies in a folder that does not exist";
    case common::OutputPlace::not_regular:
        return "is not a regular file (a fifo, a device or a socket)";
    case common::OutputPlace::unresolvable:
        return "leads nowhere (a loop of links)";
    }
    return nullptr;
}

// What a name that is no link stands for, by its lstat.
common::OutputPlace place_of(const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return common::OutputPlace::folder;
    // A link passes here because lstat says nothing about its target; check_linked_cell_name
    // judges that.
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return common::OutputPlace::not_regular;
    return common::OutputPlace::writable;
}

// Does not return, since Run::fail throws; the checks rely on this and have no else branches.
void refuse(Run& run, const std::string& what, const std::string& name, const std::string& why)
{
    run.fail("error: the " + what + " name \"" + name + "\" " + why + "\n");
}

struct OtherFile {
    const char* what;
    FilePlace place;
};

// A cell file name that exists and is a link or has other names: where it
// leads must be no other file of the run.
void check_linked_cell_name(Run& run, const std::string& name, const struct stat& st,
                            const std::vector<OtherFile>& others, const std::string& cell_folder,
                            std::map<std::pair<dev_t, ino_t>, std::string>& linked_cells)
{
    FilePlace place;
    if (S_ISLNK(st.st_mode)) {
        if (const char* why = refusal(common::find_output_target(run.path(name).string()).place))
            refuse(run, "cell file", name, why);
        place = file_place(run.env.dir, name);
        // A link to another cell's name is refused even if that file does not exist yet, since the
        // run may create it later.
        if (common::iequals(common::folder_part(place.path), cell_folder) &&
            is_cell_file_leaf(run, common::leaf_part(place.path)))
            refuse(run, "cell file", name, "leads to the file of a cell");
    } else {
        // A file with several names is no link, so its identity comes straight from the lstat
        // already made.
        place.path = file_place(run.env.dir, name).path;
        place.exists = true;
        place.device = st.st_dev;
        place.inode = st.st_ino;
        place.names = st.st_nlink;
    }
    for (const OtherFile& other : others)
        if (same_file(place, other.place))
            refuse(run, "cell file", name, "leads to the " + std::string(other.what));
    // The map is shared by all cell names of one check, so the second name to reach a device and
    // inode finds the first and both are reported. A link whose target does not exist has no inode
    // to compare.
    if (place.exists && (place.names > 1 || S_ISLNK(st.st_mode))) {
        const auto [at, added] = linked_cells.emplace(std::make_pair(place.device, place.inode), name);
        if (!added)
            run.fail("error: the cell file name \"" + name + "\" and the cell file name \"" + at->second +
                     "\" lead to the same file\n");
    }
}

} // namespace

void check_output_files(Run& run)
{
    const struct {
        const char* what;
        const std::string& name;
    } named[] = {{"batch file", run.ini.out_bat_file_name}, {"list file", run.ini.out_list_file_name}};
    for (const auto& file : named)
        if (const char* why = refusal(common::find_output_target(run.path(file.name).string(), true).place))
            refuse(run, file.what, file.name, why);

    const std::filesystem::path& dir = run.env.dir;
    const std::vector<OtherFile> others = {
        {"batch file", file_place(dir, run.ini.out_bat_file_name)},
        {"list file", file_place(dir, run.ini.out_list_file_name)},
        {"generator ini file", file_place(dir, run.settings.ini_file)},
        {"seed hold file", file_place(dir, common::seed_file_name)},
        {"output esp file", file_place(dir, output_esp_name(run))},
    };
    // The cell files that are there already, found in one pass over their
    // folder (a fresh folder costs no lstat at all), in name order.
    const std::string cell_prefix = cell_file_folder(run);
    std::vector<std::string> present;
    if (DIR* d = ::opendir(run.path(cell_prefix).c_str())) {
        while (const dirent* entry = ::readdir(d))
            if (is_cell_file_leaf(run, entry->d_name))
                present.push_back(cell_prefix + entry->d_name);
        ::closedir(d);
    }
    // readdir returns names in no fixed order; sorting makes the same clash be reported each time.
    std::sort(present.begin(), present.end());

    const std::string cell_folder = file_place(dir, cell_prefix).path;
    std::map<std::pair<dev_t, ino_t>, std::string> linked_cells;
    for (const std::string& name : present) {
        struct stat st {};
        // A regular file with a single name cannot be shared with another, so most folders need no
        // further work. A file that has vanished since it was listed is passed over too.
        if (::lstat(run.path(name).c_str(), &st) != 0 || (S_ISREG(st.st_mode) && st.st_nlink == 1))
            continue;
        if (const char* why = refusal(place_of(st)))
            refuse(run, "cell file", name, why);
        check_linked_cell_name(run, name, st, others, cell_folder, linked_cells);
    }
}

// Removes by name without asking whether a file is still being written, so the folder should be
// held through FolderLock first. Errors are ignored and the file stays.
void clear_leftovers(const std::filesystem::path& folder)
{
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr)
        return;
    while (const dirent* entry = ::readdir(d)) {
        struct stat st {};
        // Without following links, a link or folder that merely bears a temporary name is left
        // alone. Working relative to the open folder keeps the test and the removal in the same
        // place.
        if (common::is_temporary_name(entry->d_name) &&
            ::fstatat(::dirfd(d), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(::dirfd(d), entry->d_name, 0);
    }
    ::closedir(d);
}

// stat follows links, so two paths to one folder compare equal. If either cannot be read the
// answer is false, even for identical paths.
bool is_same_folder(const std::filesystem::path& a, const std::filesystem::path& b)
{
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace core
