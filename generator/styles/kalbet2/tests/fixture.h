// kalbet2 test helpers: a run for calling placers directly (scripted byte
// source, a maze grid filled by hand, the lines written) and a run of the
// whole program in a folder of its own.
#pragma once

#include "core/driver.h"
#include "core/random.h"
#include "core/run.h"
#include "kalbet2_style.h"
#include "pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kalbet2_test {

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

struct Cell {
    kalbet2::Kalbet2Style style;
    std::ostringstream out, err;
    core::Run run{style, core::Environment{".", [] { return 0u; }, &out, &err}};
    core::ScriptedBytes* script_ = nullptr;
    std::vector<std::uint32_t> ranges;

    Cell()
    {
        run.list("leveled_creature").ids = {"mon_a", "mon_b", "mon_c"};
        run.base_cell_name = "Ruin";
        run.dungeon_size = 3;
        run.num_levels = 1;
        run.cur_level = 1;
        script({});
    }

    // The rnd() values to hand out, in order; drawing past them throws.
    void script(std::vector<std::uint32_t> values)
    {
        auto source = std::make_unique<core::ScriptedBytes>(std::move(values));
        script_ = source.get();
        use(std::move(source));
    }
    void use(std::unique_ptr<core::ByteSource> source)
    {
        run.byte_source = std::move(source);
        run.random = std::make_unique<core::Random>(*run.byte_source);
        ranges.clear();
        run.random->trace_ranges(&ranges);
    }
    std::size_t left() const { return script_->values_left(); }
    kalbet2::Kalbet2State& state() { return kalbet2::state(run); }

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
    std::vector<std::string> lines() const { return split_lines(run.cell_file.text()); }
    void clear_lines()
    {
        run.cell_file.create("/dev/null");
    }
};

inline std::string triple(int a, int b, int c)
{
    return "<" + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + ">";
}

// The expected reference line with scale 1 and rotation <0 0 rz>.
inline std::string ref(const std::string& id, int rz, int x, int y, int z)
{
    return "reference \"" + id + "\" 1 " + triple(0, 0, rz) + " " + triple(x, y, z);
}

struct RunFolder : ::testing::Test {
    fs::path dir;
    std::ostringstream out, err;
    std::uint32_t clock_value = 1700000000u;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("kalbet2_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(std::vector<std::string> args)
    {
        args.insert(args.begin(), "kalbet2");
        out.str("");
        err.str("");
        core::Environment env;
        env.dir = dir;
        env.clock = [this] { return clock_value; };
        env.out = &out;
        env.err = &err;
        return core::generator_main(kalbet2::Kalbet2Style{}, args, env);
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
    // Every cell of the run: its name (from the converter line) and its lines.
    struct CellFile {
        std::string name;
        std::vector<std::string> lines;
    };
    std::vector<CellFile> cells(const std::string& bat = "try.bat") const
    {
        std::vector<CellFile> result;
        for (const std::string& line : split_lines(read(bat))) {
            if (line.rfind("ressly4 ", 0) != 0)
                continue;
            const std::string file = line.substr(8, line.find(' ', 8) - 8);
            const std::size_t q = line.find('"');
            result.push_back({line.substr(q + 1, line.size() - q - 2), split_lines(read(file))});
        }
        return result;
    }
};

} // namespace kalbet2_test
