// darrow2 runs for tests: a run for calling placers directly (known object
// lists, a scripted byte source, a maze grid filled by hand) and a folder for
// whole runs in-process.
#pragma once

#include "core/driver.h"
#include "core/ini.h"
#include "core/random.h"
#include "core/run.h"
#include "darrow2_style.h"
#include "pieces.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace darrow2_test {

namespace fs = std::filesystem;

inline std::vector<std::string> split_lines(const std::string& text)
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

inline std::string triple(int a, int b, int c)
{
    return "<" + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + ">";
}

// The expected reference line with rotation <0 0 rz> and scale 1.
inline std::string ref(const std::string& id, int rz, int x, int y, int z)
{
    return "reference \"" + id + "\" 1 " + triple(0, 0, rz) + " " + triple(x, y, z);
}

struct Cell {
    darrow2::Darrow2Style style;
    std::ostringstream out, err;
    core::Run run{style, core::Environment{".", [] { return 0u; }, &out, &err}};
    core::ScriptedBytes* script_ = nullptr;
    std::unique_ptr<core::ByteSource> fallback_;

    Cell()
    {
        run.list("leveled_creature").ids = {"mon_a", "mon_b", "mon_c"};
        run.list("crate").ids = {"crate_a", "crate_b"};
        run.list("bag").ids = {"bag_a", "bag_b"};
        run.list("small_chest").ids = {"chest_a", "chest_b"};
        run.base_cell_name = "Ruin";
        run.dungeon_size = 3;
        run.num_levels = 1;
        run.cur_level = 1;
        script({});
    }

    // The rnd() values to hand out, in order; drawing past them throws, or,
    // with `then_random`, goes on with bytes of the rand generator.
    void script(std::vector<std::uint32_t> values, bool then_random = false)
    {
        if (then_random)
            fallback_ = std::make_unique<core::RandBytes>(12345u);
        auto source = std::make_unique<core::ScriptedBytes>(std::move(values), then_random ? fallback_.get() : nullptr);
        script_ = source.get();
        run.byte_source = std::move(source);
        run.random = std::make_unique<core::Random>(*run.byte_source);
    }
    std::size_t left() const { return script_->values_left(); }
    std::uint64_t draws() const { return run.random->rnd_calls(); }

    darrow2::LinkState& links() { return darrow2::links(run); }
    // Several levels, the level being built, and its link squares.
    void levels(int num, int cur, int new_dx, int new_dy, int last_dx, int last_dy)
    {
        run.num_levels = num;
        run.cur_level = cur;
        links() = {};
        links().new_dx = new_dx;
        links().new_dy = new_dy;
        links().last_dx = last_dx;
        links().last_dy = last_dy;
    }

    // A 3 by 3 room with its top-left square at (x0, y0).
    void room(int x0, int y0)
    {
        for (int x = x0; x < x0 + 3; ++x)
            for (int y = y0; y < y0 + 3; ++y)
                if (run.layout.rooms[x][y] == core::no_room)
                    run.layout.rooms[x][y] = core::room_square;
    }
    // A laid room door, listed.
    void door(int x, int y)
    {
        core::Layout& l = run.layout;
        l.rooms[x][y] = core::room_door;
        l.room_doors_x[l.room_doors_index] = x;
        l.room_doors_y[l.room_doors_index] = y;
        ++l.room_doors_index;
    }

    // Lines written since the last call (the text is gathered in memory).
    std::vector<std::string> lines()
    {
        std::vector<std::string> all = split_lines(run.cell_file.text());
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

private:
    std::size_t seen_ = 0;
};

struct RunFolder : ::testing::Test {
    fs::path dir;
    std::ostringstream out, err;
    std::uint32_t clock_value = 1700000000u;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("darrow2_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(std::vector<std::string> args)
    {
        args.insert(args.begin(), "darrow2");
        out.str("");
        err.str("");
        core::Environment env;
        env.dir = dir;
        env.clock = [this] { return clock_value; };
        env.out = &out;
        env.err = &err;
        return core::generator_main(darrow2::Darrow2Style{}, args, env);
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
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace darrow2_test
