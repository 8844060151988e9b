#include "plugin/output_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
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
        name = (std::filesystem::path(name).parent_path() / text).string();
    }
    errno = ELOOP;
    return false;
}

} // namespace

bool OutputFile::create(const std::string& target)
{
    abandon();
    target_ = target;
    temp_.clear();
    had_target_ = false;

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
        if (f_ == nullptr)
            return false;
    } else if (exists && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    } else {
        mode_t mode;
        if (exists) {
            had_target_ = true;
            target_dev_ = st.st_dev;
            target_ino_ = st.st_ino;
            mode = st.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        std::string name = target_ + ".XXXXXX";
        const int fd = ::mkstemp(name.data());
        if (fd < 0)
            return false;
        f_ = ::fdopen(fd, "wb");
        if (f_ == nullptr || ::fchmod(fd, mode) != 0) {
            const int error = errno;
            if (f_ != nullptr)
                std::fclose(f_);
            else
                ::close(fd);
            f_ = nullptr;
            ::unlink(name.c_str());
            errno = error;
            return false;
        }
        temp_ = std::move(name);
    }
    if (::fstat(fileno(f_), &st) == 0) {
        dev_ = st.st_dev;
        ino_ = st.st_ino;
    }
    return true;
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

bool OutputFile::is_same_file(dev_t dev, ino_t ino) const
{
    return (f_ != nullptr && dev == dev_ && ino == ino_) ||
           (had_target_ && dev == target_dev_ && ino == target_ino_);
}

} // namespace plugin
