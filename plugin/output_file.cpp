#include "plugin/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace plugin {

bool OutputFile::create(const std::string& target)
{
    abandon();
    target_ = target;
    temp_.clear();
    had_target_ = false;

    struct stat st;
    const bool exists = ::lstat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // Written in place, as a plain create-or-truncate would.
        f_ = std::fopen(target.c_str(), "wb");
        if (f_ == nullptr)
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
        std::string name = target + ".XXXXXX";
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
