// Runs tilmar1 in-process in a folder of its own, with a fixed clock.
#pragma once

#include "core/driver.h"
#include "tilmar1_style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tilmar1_test {

namespace fs = std::filesystem;

struct RunFolder : ::testing::Test {
    fs::path dir;
    std::ostringstream out, err;
    std::uint32_t clock_value = 1700000000u;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("tilmar1_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(std::vector<std::string> args)
    {
        args.insert(args.begin(), "tilmar1");
        out.str("");
        err.str("");
        core::Environment env;
        env.dir = dir;
        env.clock = [this] { return clock_value; };
        env.out = &out;
        env.err = &err;
        return core::generator_main(tilmar1::Tilmar1Style{}, args, env);
    }
    void clear() const
    {
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove_all(e.path());
    }

    std::string read(const std::string& name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const std::string& name, const std::string& content) const
    {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    bool exists(const std::string& name) const { return fs::exists(dir / name); }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> result;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) {
                result.push_back(text.substr(start) + "<no CR LF>");
                break;
            }
            result.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return result;
    }
};

} // namespace tilmar1_test
