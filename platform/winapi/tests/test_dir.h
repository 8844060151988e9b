// A fresh temporary folder per test, removed afterwards, and small helpers
// to put files into it.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TestDir {
public:
    TestDir()
    {
        // mkdtemp replaces the six X in place, so it needs a writable string.
        std::string templ = (std::filesystem::temp_directory_path() / "winapi-test-XXXXXX").string();
        path_ = ::mkdtemp(templ.data());
    }
    ~TestDir() { std::filesystem::remove_all(path_); }

    // The folder with a trailing '/'.
    std::string dir() const { return path_ + "/"; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Returns the full path, so a call can stand where a path is wanted. Missing parent folders
    // are made.
    std::string write(const std::string& name, const std::string& bytes, bool executable = false) const
    {
        const std::string p = *this / name;
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        // The stream is a temporary and closes at the end of this statement. Linux refuses to
        // execute a file that is still open for writing.
        std::ofstream(p, std::ios::binary) << bytes;
        if (executable)
            ::chmod(p.c_str(), 0755);
        return p;
    }

    // A missing file reads as an empty string, just like an empty one.
    static std::string read(const std::string& path)
    {
        std::ifstream f(path, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }

private:
    std::string path_;
};
