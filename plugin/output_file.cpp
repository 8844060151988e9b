#include "plugin/output_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace plugin {

namespace {

// Follows symbolic links (a chain of them, link text taken against the link's
// own folder) to the name that is really written: the file the last link
// points at, whether or not it exists yet. False (errno set) on a loop or an
// error other than a missing name; st holds the final name's status when
// `exists` is true.
bool resolve_links(std::string& name, struct stat& st, bool& exists)
{
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(name.c_str(), &st) != 0) {
            exists = false;
            return errno == ENOENT;
        }
        exists = true;
        if (!S_ISLNK(st.st_mode))
            return true;
        std::string text(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.c_str(), text.data(), text.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) >= text.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        text.resize(static_cast<std::size_t>(n));
        if (text.empty() || text[0] != '/') {
            const std::size_t slash = name.rfind('/');
            text.insert(0, name, 0, slash == std::string::npos ? 0 : slash + 1);
        }
        name = std::move(text);
    }
    errno = ELOOP;
    return false;
}

// Six letters or digits for a temporary name, from the clock, where the
// stack lies and the attempt (no system call: the clock is read in user
// space); a name already taken is simply tried again.
std::string temporary_suffix(unsigned attempt)
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t x = static_cast<std::uint64_t>(now.tv_sec) * 1000000007u + static_cast<std::uint64_t>(now.tv_nsec);
    x ^= reinterpret_cast<std::uintptr_t>(&now) + 0x9E3779B97F4A7C15u * (attempt + 1);
    // splitmix64's finaliser
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(6, 'x');
    for (char& c : suffix) {
        c = letters[x % 62];
        x /= 62;
    }
    return suffix;
}

} // namespace

bool OutputFile::create(const std::string& target)
{
    abandon();
    target_ = target;
    temp_.clear();
    had_target_ = false;
    known_ = false;

    // No file name at all, or a folder's name: nothing to create.
    if (target.empty() || target.back() == '/') {
        errno = ENOENT;
        return false;
    }
    struct stat st;
    bool exists = false;
    if (!resolve_links(target_, st, exists))
        return false;
    if (exists && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode))) {
        // A device or a pipe is written in place.
        f_ = std::fopen(target_.c_str(), "wb");
        return f_ != nullptr;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (exists) {
        had_target_ = true;
        target_dev_ = st.st_dev;
        target_ino_ = st.st_ino;
    }
    return create_temporary(exists, exists ? st.st_mode & 07777 : 0);
}

bool OutputFile::create_temporary(bool keep_mode, mode_t earlier_mode)
{
    // A name of our own beside the target, created only when it is new
    // ("x"), with the mode of any new file.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::string name = target_ + '.' + temporary_suffix(attempt);
        f_ = std::fopen(name.c_str(), "wbx");
        if (f_ == nullptr) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // The earlier file's mode is kept, whatever the umask would take away.
        if (keep_mode && ::fchmod(fileno(f_), earlier_mode) != 0) {
            const int error = errno;
            std::fclose(f_);
            f_ = nullptr;
            ::unlink(name.c_str());
            errno = error;
            return false;
        }
        temp_ = std::move(name);
        return true;
    }
    return false;
}

bool OutputFile::commit()
{
    if (f_ == nullptr)
        return false;
    const bool written = std::fflush(f_) == 0 && !std::ferror(f_);
    const bool closed = std::fclose(f_) == 0;
    f_ = nullptr;
    bool ok = written && closed;
    if (!temp_.empty()) {
        if (ok)
            ok = std::rename(temp_.c_str(), target_.c_str()) == 0;
        if (!ok)
            ::unlink(temp_.c_str());
        temp_.clear();
    }
    return ok;
}

bool OutputFile::remove_earlier()
{
    if (!had_target_)
        return true;
    if (::unlink(target_.c_str()) != 0 && errno != ENOENT)
        return false;
    had_target_ = false;
    return true;
}

void OutputFile::abandon()
{
    if (f_ != nullptr) {
        std::fclose(f_);
        f_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool OutputFile::is_earlier_file(dev_t dev, ino_t ino) const
{
    return had_target_ && dev == target_dev_ && ino == target_ino_;
}

bool OutputFile::is_same_file(dev_t dev, ino_t ino) const
{
    if (is_earlier_file(dev, ino))
        return true;
    if (f_ == nullptr)
        return false;
    struct stat st;
    if (!known_ && ::fstat(fileno(f_), &st) == 0) {
        known_ = true;
        dev_ = st.st_dev;
        ino_ = st.st_ino;
    }
    return known_ && dev == dev_ && ino == ino_;
}

} // namespace plugin
