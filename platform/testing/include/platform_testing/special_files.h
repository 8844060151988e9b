// Files that are not regular files, as fixtures with an end: a fifo whose
// writer hands over a fixed text and closes, a fifo whose reader takes what
// a writer gives, and a run in a child process whose memory is limited, so
// that a reader that takes an endless device in whole fails at the limit
// instead of filling the machine.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace platform_testing {

// A fifo at path. Once a reader opens it, a thread writes the text and
// closes its end, so a reader that waits for the writer gets that text and
// then the end of the file. The destructor lets a writer that is still
// waiting for a reader go, and removes the fifo.
class FedFifo {
public:
    FedFifo(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text))
    {
        if (::mkfifo(path_.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed");
        // A reader that opens and closes again before the text is written
        // must not end the test with SIGPIPE.
        old_pipe_handler_ = std::signal(SIGPIPE, SIG_IGN);
        writer_ = std::thread([this] {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                return;
            [[maybe_unused]] const ssize_t ignored = ::write(fd, text_.data(), text_.size());
            ::close(fd);
        });
    }
    FedFifo(const FedFifo&) = delete;
    FedFifo& operator=(const FedFifo&) = delete;
    ~FedFifo()
    {
        // Opening a read end (without waiting) lets a waiting writer go on.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        if (fd >= 0)
            ::close(fd);
        ::unlink(path_.c_str());
        std::signal(SIGPIPE, old_pipe_handler_);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string text_;
    void (*old_pipe_handler_)(int) = SIG_DFL;
    std::thread writer_;
};

// A fifo at path with a reader that comes: a thread opens it for reading,
// which waits for a writer, and takes everything written until the last
// writer closes it. A writer that waits for a reader is so let go; one that
// does not wait may find the reader there or not yet. finish() ends the
// reader (a writer that may still come is let in and closes at once) and
// returns what it was given.
class ReadFifo {
public:
    explicit ReadFifo(std::string path) : path_(std::move(path))
    {
        if (::mkfifo(path_.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed");
        opened_future_ = opened_.get_future();
        reader_ = std::thread([this] {
            const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
            opened_.set_value();
            if (fd < 0)
                return;
            char buffer[256];
            for (;;) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                given_.append(buffer, static_cast<std::size_t>(n));
            }
            ::close(fd);
        });
    }
    ReadFifo(const ReadFifo&) = delete;
    ReadFifo& operator=(const ReadFifo&) = delete;
    ~ReadFifo()
    {
        finish();
        ::unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }
    const std::string& finish()
    {
        if (reader_.joinable()) {
            // Open for reading and writing, which never waits: the reader's
            // open, before or after this, finds a writer; once it is open,
            // closing this end leaves it without writers, at the end.
            const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            opened_future_.wait();
            if (fd >= 0)
                ::close(fd);
            reader_.join();
        }
        return given_;
    }

private:
    std::string path_;
    std::promise<void> opened_;
    std::future<void> opened_future_;
    std::string given_;
    std::thread reader_;
};

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PLATFORM_TESTING_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PLATFORM_TESTING_SANITIZER 1
#endif

// Runs body in a child process whose address space is limited to 1 GiB, and
// returns the child's exit status (125 when body threw, as an allocation
// beyond the limit does), or 128 plus the signal that ended it.
// Under a sanitizer, which reserves far more address space, without limit.
inline int run_with_memory_limit(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
#ifndef PLATFORM_TESTING_SANITIZER
        struct rlimit limit {};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = rlim_t(1) << 30;
        ::setrlimit(RLIMIT_AS, &limit);
#endif
        // Nothing may leave the child but its exit status: an exception
        // would carry on with the rest of the test program in it.
        int status = 125;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace platform_testing
