// A generator run in-process in a temporary folder of its own, with a fixed
// clock and string streams.
#pragma once

#include "core/driver.h"
#include "core/style.h"
#include "style_test/lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace style_test {

namespace fs = std::filesystem;

// Runs of a style in a folder named after the tag, the process and the
// running test; the folder is made empty on construction and removed on
// destruction.
class Folder {
public:
    Folder(const core::Style& style, const std::string& tag) : style_(style)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf =
            tag + "_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        std::replace(leaf.begin(), leaf.end(), '/', '_'); // a parameterized test's names hold slashes
        dir = fs::temp_directory_path() / leaf;
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Folder() { fs::remove_all(dir); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    fs::path dir;
    std::ostringstream out, err;
    std::uint32_t clock_value = 1700000000u;

    // Runs the program with these arguments (its name is put first).
    int run(std::vector<std::string> args) { return run_style(style_, std::move(args)); }

    std::string read(const std::string& name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const std::string& name, const std::string& content) const
    {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    bool exists(const std::string& name) const { return fs::exists(fs::symlink_status(dir / name)); }
    void clear() const
    {
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove_all(e.path());
    }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static Lines lines(const std::string& text) { return crlf_lines(text); }

    // Every cell of the run in the batch file's order: its text file and
    // name (from the converter line) and its lines.
    struct CellFile {
        std::string file, name;
        Lines lines;
    };
    std::vector<CellFile> cells(const std::string& bat = "try.bat") const
    {
        std::vector<CellFile> result;
        for (const std::string& line : crlf_lines(read(bat))) {
            if (line.rfind("ressly4 ", 0) != 0)
                continue;
            const std::string file = line.substr(8, line.find(' ', 8) - 8);
            const std::size_t q = line.find('"');
            result.push_back({file, line.substr(q + 1, line.size() - q - 2), crlf_lines(read(file))});
        }
        return result;
    }

protected:
    int run_style(const core::Style& style, std::vector<std::string> args)
    {
        args.insert(args.begin(), style.settings().program);
        out.str("");
        err.str("");
        core::Environment env;
        env.dir = dir;
        env.clock = [this] { return clock_value; };
        env.out = &out;
        env.err = &err;
        return core::generator_main(style, args, env);
    }

private:
    const core::Style& style_;
};

template <class StyleT>
struct HeldStyle {
    StyleT held_style;
};

// A test fixture that is a run folder of the style (tests call run(), read()
// and the rest directly); every run gets a fresh style object.
template <class StyleT>
struct RunFolderTest : ::testing::Test, private HeldStyle<StyleT>, Folder {
    RunFolderTest() : Folder(this->held_style, this->held_style.settings().program) {}
    int run(std::vector<std::string> args) { return run_style(StyleT{}, std::move(args)); }
};

// A test fixture with a run folder `f` of the style.
template <class StyleT>
struct FolderTest : ::testing::Test {
    static inline const StyleT folder_style;
    Folder f{folder_style, folder_style.settings().program};
};

} // namespace style_test
