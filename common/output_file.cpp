/*
 * Writes a file by way of a temporary in the target's own folder, which is renamed over the target
 * at the end, so that an earlier file keeps its content until the new one is complete. create
 * follows links to the real target and opens the temporary; bytes then go through the descriptor
 * or stream, finish closes it, and rename_into_place comes after that, as it closes nothing
 * itself. A non-empty temp_ means that a temporary on disk belongs to the object, and abandon
 * removes it. Failures are told by a false result, with the cause in errno.
 */
#include "common/output_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace common {

namespace {

// A temporary name is the file's name, cut where the whole would pass what
// a name may hold, then the marker, six letters or digits and the file's
// extension again: "dun000_000.txt.~tmp-Ab12Cd.txt".
constexpr std::string_view marker = ".~tmp-";
constexpr std::size_t suffix_chars = 6;
constexpr std::size_t max_leaf = 255;

bool is_suffix_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Six letters or digits, from the clock, where the stack lies and the
// attempt (no system call: the clock is read in user space); a name already
// taken is simply tried again.
std::string temporary_suffix(unsigned attempt)
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Seconds and nanoseconds go into one number, so names made within the same second still
    // differ.
    std::uint64_t x = static_cast<std::uint64_t>(now.tv_sec) * 1000000007u + static_cast<std::uint64_t>(now.tv_nsec);
    // The attempt is mixed in as attempt + 1, so that attempt 0 changes the value too. Two
    // attempts that read the same clock value still get different numbers.
    x ^= reinterpret_cast<std::uintptr_t>(&now) + 0x9E3779B97F4A7C15u * (attempt + 1);
    // splitmix64's finaliser
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(suffix_chars, 'x');
    for (char& c : suffix) {
        // The number is read off as base-62 digits, lowest first; six of them give 62^6, about 57
        // thousand million names.
        c = letters[x % 62];
        x /= 62;
    }
    return suffix;
}

} // namespace

// The view points into name and lives no longer than it. "a/b.txt" gives "b.txt"; a name that ends
// in a slash gives an empty view.
std::string_view leaf_part(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Gives a folder that can be handed to stat as it is: "a/b" gives "a", "b" gives "." and "/b"
// gives "/" rather than an empty string.
std::string folder_part(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    return slash == 0 ? "/" : std::string(name.substr(0, slash));
}

// Links are followed by hand, so that a later rename replaces the file a link leads to and not the
// link. A return that sets no place leaves the initial one, and after a failed system call errno
// still holds its cause.
OutputTarget find_output_target(const std::string& name, bool check_folder)
{
    OutputTarget t;
    t.target = name;
    if (name.empty() || name.back() == '/') {
        t.place = OutputPlace::folder;
        return t;
    }
    // A chain of links, link text taken against the link's own folder.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(t.target.c_str(), &st) != 0) {
            // ENOENT comes both for a new name in a folder that exists and for a missing folder,
            // so the folder is looked at separately. With check_folder false the answer is
            // writable without that look; create still notices a missing folder when its open
            // fails.
            if (errno == ENOENT) {
                // A new file: its folder must be there.
                struct stat folder {};
                const bool found = !check_folder || (::stat(folder_part(t.target).c_str(), &folder) == 0 &&
                                                     S_ISDIR(folder.st_mode));
                t.place = found ? OutputPlace::writable : OutputPlace::missing_folder;
            } else if (errno == ENOTDIR) {
                // A part of the path before the last is no folder, as in "a.txt/b" where a.txt is
                // a file.
                t.place = OutputPlace::missing_folder;
            }
            return t;
        }
        if (S_ISLNK(st.st_mode)) {
            std::string text(PATH_MAX, '\0');
            const ssize_t n = ::readlink(t.target.c_str(), text.data(), text.size());
            // readlink cuts a long text without an error and adds no zero byte, so a completely
            // filled buffer counts as a failure.
            if (n < 0 || static_cast<std::size_t>(n) >= text.size())
                return t;
            text.resize(static_cast<std::size_t>(n));
            if (text.empty() || text[0] != '/')
                text.insert(0, t.target, 0, t.target.size() - leaf_part(t.target).size());
            t.target = std::move(text);
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            t.place = OutputPlace::folder;
        } else if (!S_ISREG(st.st_mode)) {
            t.place = OutputPlace::not_regular;
        } else {
            t.place = OutputPlace::writable;
            t.exists = true;
            // The file type bits are dropped; the permission, set-id and sticky bits stay, as
            // fchmod takes them.
            t.mode = st.st_mode & 07777;
            // Device and inode together identify the file whatever name it is reached by.
            t.device = st.st_dev;
            t.inode = st.st_ino;
        }
        return t;
    }
    return t; // a loop
}

namespace {

// The extension of a name's last part: from its last '.' on ("" for none,
// and for a name that only begins with one).
std::string_view extension(std::string_view name)
{
    const std::string_view leaf = leaf_part(name);
    const std::size_t dot = leaf.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : leaf.substr(dot);
}

} // namespace

// The name stays in the target's folder, since a rename cannot cross file systems. Marker and
// suffix take 12 bytes: a leaf of 255 bytes ending in ".txt" is cut to 239, and 239 + 12 + 4 is
// 255 again.
std::string temporary_name(const std::string& target, unsigned attempt)
{
    const std::string_view leaf = leaf_part(target);
    const std::size_t leaf_start = target.size() - leaf.size();
    std::string_view end = extension(leaf);
    const std::size_t extra = marker.size() + suffix_chars;
    // An extension of 243 bytes or more leaves no room for the leaf and is dropped; a longer one
    // would also make the unsigned subtraction below wrap.
    if (extra + end.size() >= max_leaf)
        end = {};
    const std::size_t kept = std::min(leaf.size(), max_leaf - extra - end.size());
    std::string name = target.substr(0, leaf_start + kept);
    name += marker;
    name += temporary_suffix(attempt);
    name += end;
    return name;
}

// Judges the form of the name alone. The last marker counts, something must stand before it, and
// after the six characters at most one extension may follow: "a.~tmp-Ab12Cd.txt" passes,
// "a.~tmp-Ab12Cd.tar.gz" does not.
bool is_temporary_name(std::string_view leaf)
{
    const std::size_t at = leaf.rfind(marker);
    if (at == std::string_view::npos || at == 0 || leaf.size() < at + marker.size() + suffix_chars)
        return false;
    const std::string_view suffix = leaf.substr(at + marker.size(), suffix_chars);
    const std::string_view end = leaf.substr(at + marker.size() + suffix_chars);
    return std::all_of(suffix.begin(), suffix.end(), is_suffix_char) &&
           (end.empty() || (end[0] == '.' && end.find_first_of("./", 1) == std::string_view::npos));
}

bool OutputFile::create(const std::string& name)
{
    // A file still open from an earlier create is given up first, as its descriptor and temporary
    // would otherwise be lost.
    abandon();
    had_target_ = false;
    const OutputTarget t = find_output_target(name);
    target_ = t.target;
    place_ = t.place;
    switch (t.place) {
    case OutputPlace::writable:
        break;
    case OutputPlace::folder:
        errno = EISDIR;
        return false;
    case OutputPlace::missing_folder:
        errno = ENOENT;
        return false;
    case OutputPlace::not_regular:
        errno = EINVAL;
        return false;
    case OutputPlace::unresolvable:
        // A loop of links ends without a failing call, so errno may be 0 here.
        if (errno == 0)
            errno = ELOOP;
        return false;
    }
    if (t.exists) {
        had_target_ = true;
        target_dev_ = t.device;
        target_ino_ = t.inode;
    }
    // A name of our own beside the target, created only when it is new.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::string temp = temporary_name(target_, attempt);
        // O_EXCL makes sure that the file is new and ours, so a later unlink of this name does not
        // remove a file that was there before.
        fd_ = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            if (errno == EEXIST)
                continue;
            if (errno == ENOENT || errno == ENOTDIR)
                place_ = OutputPlace::missing_folder;
            return false;
        }
        // The earlier file's mode is kept, whatever the umask would take away.
        if (t.exists && ::fchmod(fd_, t.mode) != 0) {
            // close and unlink may change errno, so the cause of the failure is put aside and
            // restored.
            const int error = errno;
            ::close(fd_);
            fd_ = -1;
            ::unlink(temp.c_str());
            errno = error;
            return false;
        }
        temp_ = std::move(temp);
        return true;
    }
    return false;
}

// temp_ is exchanged for an empty string because a moved-from string may hold anything; a name
// left behind would let the old object's abandon remove the file that now belongs to the new one.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      f_(std::exchange(other.f_, nullptr)),
      place_(other.place_),
      target_(std::move(other.target_)),
      temp_(std::exchange(other.temp_, std::string())),
      had_target_(std::exchange(other.had_target_, false)),
      target_dev_(other.target_dev_),
      target_ino_(other.target_ino_)
{
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept
{
    // Assigning an object to itself would otherwise abandon its own file.
    if (this != &other) {
        abandon();
        fd_ = std::exchange(other.fd_, -1);
        f_ = std::exchange(other.f_, nullptr);
        place_ = other.place_;
        target_ = std::move(other.target_);
        temp_ = std::exchange(other.temp_, std::string());
        had_target_ = std::exchange(other.had_target_, false);
        target_dev_ = other.target_dev_;
        target_ino_ = other.target_ino_;
    }
    return *this;
}

// The stream is made at the first call and from then on owns the descriptor, which must be closed
// through it. The result is null when no file is open or fdopen fails.
std::FILE* OutputFile::stream()
{
    if (f_ == nullptr && fd_ >= 0)
        f_ = ::fdopen(fd_, "wb");
    return f_;
}

// fclose closes the descriptor too. A second close could hit a file that has been given the same
// number since.
void OutputFile::close_quietly()
{
    if (f_ != nullptr)
        std::fclose(f_);
    else if (fd_ >= 0)
        ::close(fd_);
    f_ = nullptr;
    fd_ = -1;
}

bool OutputFile::finish()
{
    if (fd_ < 0)
        return false;
    bool ok = true;
    if (f_ != nullptr) {
        // ferror finds a write that failed earlier, which a successful flush at the end would not
        // show.
        ok = std::fflush(f_) == 0 && !std::ferror(f_);
        // fclose stands before ok in the condition, so that the stream is closed even after a
        // failed flush.
        ok = std::fclose(f_) == 0 && ok;
    } else {
        ok = ::close(fd_) == 0;
    }
    f_ = nullptr;
    fd_ = -1;
    if (!ok) {
        const int error = errno;
        ::unlink(temp_.c_str());
        temp_.clear();
        errno = error;
    }
    return ok;
}

bool OutputFile::rename_into_place()
{
    if (temp_.empty())
        return false;
    const bool ok = rename_temporary(temp_, target_);
    // Cleared after a failure as well, since rename_temporary has then removed the file.
    temp_.clear();
    return ok;
}

// Hands the temporary to the caller, who must now rename or remove it; abandon no longer knows of
// it. rename_temporary can do the rest.
std::string OutputFile::release_temporary()
{
    std::string temp = std::move(temp_);
    temp_.clear();
    return temp;
}

bool rename_temporary(const std::string& temporary, const std::string& target)
{
    if (std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
}

bool OutputFile::remove_earlier()
{
    if (!had_target_)
        return true;
    // A file that is already gone counts as removed.
    if (::unlink(target_.c_str()) != 0 && errno != ENOENT)
        return false;
    had_target_ = false;
    return true;
}

void OutputFile::abandon()
{
    close_quietly();
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool OutputFile::is_earlier_file(dev_t dev, ino_t ino) const
{
    return had_target_ && dev == target_dev_ && ino == target_ino_;
}

// If either file exists, both must, with the same device and inode, so two hard links to one file
// match. If neither exists, the last parts must be equal and the folders must be the same inode:
// "out/a.txt" and "./out/a.txt" match once out exists.
bool same_place(const std::string& a, const std::string& b)
{
    const OutputTarget ta = find_output_target(a);
    const OutputTarget tb = find_output_target(b);
    if (ta.exists || tb.exists)
        return ta.exists && tb.exists && ta.device == tb.device && ta.inode == tb.inode;
    if (leaf_part(ta.target) != leaf_part(tb.target))
        return false;
    struct stat fa {}, fb {};
    return ::stat(folder_part(ta.target).c_str(), &fa) == 0 && ::stat(folder_part(tb.target).c_str(), &fb) == 0 &&
           fa.st_dev == fb.st_dev && fa.st_ino == fb.st_ino;
}

} // namespace common
