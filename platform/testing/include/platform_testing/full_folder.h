// A folder on a small file system of its own that is full but for a chosen
// number of pages: a 1 MiB tmpfs, which only root may mount. Where it cannot
// be mounted, mounted() is false and the test skips.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace platform_testing {

class FullFolder {
public:
    static constexpr std::size_t page = 4096;

    FullFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "full_folder_XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            return;
        root_ = name;
        mounted_ = ::mount("tmpfs", root_.c_str(), "tmpfs", 0, "size=1m,mode=0700") == 0;
        if (mounted_) {
            dir = root_ / "run";
            std::filesystem::create_directory(dir);
        }
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;
    ~FullFolder()
    {
        if (mounted_)
            ::umount2(root_.c_str(), MNT_DETACH);
        if (!root_.empty())
            ::rmdir(root_.c_str());
    }

    bool mounted() const { return mounted_; }
    // Fills the file system but for `pages` pages (a file beside the run
    // folder takes the rest).
    void leave_free(std::size_t pages) const
    {
        const int fd = ::open((root_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        static const char block[page] = {};
        while (::write(fd, block, page) > 0) {
        }
        struct stat st {};
        ::fstat(fd, &st);
        const off_t filled = st.st_size / static_cast<off_t>(page) * static_cast<off_t>(page);
        const off_t keep = filled - static_cast<off_t>(pages * page);
        [[maybe_unused]] const int ignored = ::ftruncate(fd, keep > 0 ? keep : 0);
        ::close(fd);
    }
    // The pages that files of these sizes take on the file system.
    static std::size_t pages_of(std::size_t bytes) { return (bytes + page - 1) / page; }

    std::filesystem::path dir; // the run folder, empty unless mounted

private:
    std::filesystem::path root_;
    bool mounted_ = false;
};

} // namespace platform_testing
