// The bytes of whole runs: every generator over a small table of runs at a
// fixed clock and seed hold value, then the converter and the joiner over the
// batch file, all in-process. Each run's manifest (every file left in the
// folder with its size and SHA-256, and what the programs printed) hashes to
// the digest recorded here. A change that moves a byte of any output fails
// this test; a digest is updated only by a commit that says which mended
// fault moved it.
#include "sha256.h"

#include "core/driver.h"
#include "plugin/converter.h"
#include "plugin/joiner.h"

#include "darrow2_style.h"
#include "hossel2_style.h"
#include "kalbet2_style.h"
#include "ostrel1_style.h"
#include "penwick1_style.h"
#include "ravlin7_style.h"
#include "sarnow1_style.h"
#include "tilmar1_style.h"
#include "vorrin4_style.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

namespace {

// Both the generator and the batch programs are given this one value as their clock, so a time
// that reaches an output is the same on each run.
constexpr std::uint32_t fixed_clock = 1767225600u; // 2026-01-01 00:00:00 UTC
std::uint32_t clock_value() { return fixed_clock; }

struct DigestRun {
    const char* label;
    // A factory, not a style: the table entries must be copyable for ValuesIn, which a unique_ptr
    // member would prevent, and each test gets a fresh style.
    std::function<std::unique_ptr<core::Style>()> style;
    std::vector<std::string> args; // after the program name
    std::string ini;               // written under the style's ini file name unless empty
    std::uint32_t seed_hold;       // seedhold.dat, little-endian
    const char* digest;
};

// Returns a function that makes an S when called; the unique_ptr to S converts to one to
// core::Style on return.
template <class S>
std::function<std::unique_ptr<core::Style>()> make()
{
    return [] { return std::make_unique<S>(); };
}

// The words of a batch line: blanks split, double quotes group and go.
std::vector<std::string> words_of(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    // in_word is kept apart from word.empty() so that a pair of quotes with nothing between them
    // still counts as a word. The line ressly4 "a b" "" gives three words: ressly4, a b and an
    // empty one.
    bool quoted = false, in_word = false;
    for (char c : line) {
        // A quote only switches the mode and does not end the word, so x"y z" gives the single
        // word xy z. With an unclosed quote the rest of the line, blanks included, goes into one
        // word.
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (c == ' ' && !quoted) {
            // Leading blanks and runs of blanks add no empty words.
            if (in_word)
                words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word.push_back(c);
            in_word = true;
        }
    }
    if (in_word)
        words.push_back(word);
    return words;
}

// Text a FILE* stream received.
std::string drain(std::FILE* f)
{
    // C allows reading after writing on one stream only after a flush or a reposition; the rewind
    // also makes the reading start at the first byte written.
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    return text;
}

// Runs the batch file's converter, joiner and del lines in the folder; what
// the programs print is added to the log.
void run_batch(const fs::path& dir, const std::string& bat, std::string& log)
{
    // The batch file is read whole before its first line runs, so nothing the commands do in the
    // folder changes which lines follow.
    std::istringstream lines(read_file(dir / bat));
    std::string line;
    while (std::getline(lines, line)) {
        // getline leaves the carriage return of a CRLF line in place; it would otherwise become
        // part of the last word, often a file name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> words = words_of(line);
        if (words.empty())
            continue;
        const std::string& command = words[0];
        // Carried out here without a log entry: its effect shows in the manifest as a file that is
        // no longer listed.
        if (command == "del") {
            ASSERT_EQ(words.size(), 2u) << line;
            fs::remove(dir / words[1]);
            continue;
        }
        // A failed ASSERT leaves only this function; the caller goes on and still compares the
        // manifest, but the test counts as failed.
        ASSERT_TRUE(command == "ressly4" || command == "mendle") << line;
        // A new temporary stream for each line keeps the outputs apart, and it is closed, and so
        // deleted, at the end of the iteration.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
        plugin::ProgramEnv env;
        env.dir = dir;
        env.clock = clock_value;
        env.out = out.get();
        // Errors share the stream with normal output, so the log keeps the order in which the
        // program wrote them.
        env.err = out.get();
        const int status = command == "ressly4" ? plugin::ressly4_main(words, env) : plugin::mendle_main(words, env);
        // The " -> status" form matters: the test searches the finished log for it to find failed
        // lines.
        log += line + " -> " + std::to_string(status) + "\n" + drain(out.get());
    }
}

std::string manifest_of(const fs::path& dir, const std::string& log)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no specified order; without the sort the same files
    // could hash to different digests.
    std::sort(names.begin(), names.end());
    std::string manifest = log;
    for (const std::string& name : names) {
        const std::string bytes = read_file(dir / name);
        manifest += name + " " + std::to_string(bytes.size()) + " " + digest::sha256_hex(bytes) + "\n";
    }
    return manifest;
}

// The batch file name set here must stay in step with the search for it in the test body, which
// decides which batch file to run.
const std::string lists_ini = "[files]\r\nout_bat_file make.bat\r\nout_list_file cells.lst\r\n\r\n"
                              "[leveled_creature]\r\nin_lvl_a\r\nin_lvl_b\r\nin_lvl_c\r\n\r\n"
                              "[crate]\r\ncrate_x\r\ncrate_y\r\n\r\n[bag]\r\nbag_x\r\n\r\n"
                              "[small_chest]\r\nchest_x\r\nchest_y\r\n";
const std::string delete_ini = "[files]\r\ndelete_temps\r\n";
const std::string kalbet_ini = "[leveled_creature]\r\nin_lvl_d\r\n\r\n[desk]\r\ndesk_x\r\n\r\n"
                               "[cabinet]\r\ncab_x\r\ncab_y\r\n\r\n[closet]\r\ncloset_x\r\n";
const std::string sarnow_ini = "[files]\r\nout_bat_file s.bat\r\n\r\n[desk]\r\ndesk_a\r\n\r\n[drawers]\r\ndr_a\r\ndr_b\r\n";

// Must stay below the ini strings: globals of one source file are initialized in order, and the
// entries copy those strings.
const std::vector<DigestRun> runs = {
    {"vorrin4 plain", make<vorrin4::Vorrin4Style>(), {"dun", "2", "Ruin"}, "", 0xbe60021fu, "e496a40a6d08fa913033fe164f79ed0f3400905e0ee5ef2e5f4390ac96271fd5"},
    {"vorrin4 levels", make<vorrin4::Vorrin4Style>(), {"dv", "2", "Deep Ruin", "-l", "3", "-sl", "5", "-t"},
     lists_ini, 0x04030201u, "66da0671002a142c471594b9d9bfa6b0a96f8f71aae87cabb9e761f9e33c807f"},
    {"kalbet2", make<kalbet2::Kalbet2Style>(), {"kb", "3", "Dwemer Hall", "-l", "2", "-m"}, kalbet_ini,
     0xddccbbaau, "a4955ce7d208123c914b4b2401c4c75e9a5e4ddc8523bb12d8d49f2c78d1b787"},
    {"sarnow1", make<sarnow1::Sarnow1Style>(), {"sa", "2", "Sar", "-l", "2", "-c"}, sarnow_ini, 0x40302010u,
     "8e928131c8a224cf26ca031162badb8a5d4f255358c59c6648abed7342bf0623"},
    {"tilmar1", make<tilmar1::Tilmar1Style>(), {"ti", "2", "Til", "-l", "3", "-nt"}, lists_ini, 0x08070605u,
     "1c4747c31e21a5e265efa694379165098d9460232f8f585def197f730f4c60de"},
    {"darrow2", make<darrow2::Darrow2Style>(), {"da", "3", "Dar", "-l", "2"}, delete_ini, 0x66778899u, "721f79478481bc751c4fd705ec3e0a49367aa23d41068aabcc90bc33910f4c21"},
    {"darrow2 one level", make<darrow2::Darrow2Style>(), {"db", "2", "Dar One"}, lists_ini, 0x00000000u, "89be3b4b32640762a5b60fb282a197a4e900ba8f6056db843a0776f67455cf6c"},
    {"hossel2", make<hossel2::Hossel2Style>(), {"ho", "2", "Hold", "-l", "2", "-sl", "3"}, lists_ini,
     0x44332211u, "53e552e8d0eee6585733a1aa8a193c993e7d1405495fdfbc0619e484a85256a6"},
    {"ravlin7", make<ravlin7::Ravlin7Style>(), {"ra", "2", "Rav", "-l", "2", "-t", "-m"}, "", 0x78563412u,
     "c7b945411f3ba9e71166b849e54db998f44cabdab5e221894754907090a3a57e"},
    {"ostrel1", make<ostrel1::Ostrel1Style>(), {"os", "2", "Ost", "-l", "2"}, lists_ini, 0x98badcfeu, "8c2e84f415479e4a6e9816f35e639914cb994b2cd88b8ace2159cf73aa30ab49"},
    {"penwick1", make<penwick1::Penwick1Style>(), {"pw", "3", "Pen", "-nt", "-l", "2"}, delete_ini,
     0x0c0d0e0fu, "8282ada0c96cbff1d3f2639f54e8108c142425b8692877491fb7c7bd9890518a"},
};

// GoogleTest finds this through the namespace of DigestRun and prints the label in place of the
// raw bytes of the struct.
void PrintTo(const DigestRun& run, std::ostream* os) { *os << run.label; }

class Digest : public ::testing::TestWithParam<DigestRun> {};

TEST_P(Digest, EveryFileOfTheRunIsAsRecorded)
{
    const DigestRun& run = GetParam();
    TempDir dir;
    const std::unique_ptr<core::Style> style = run.style();
    const core::StyleSettings& settings = style->settings();
    if (!run.ini.empty())
        write_file(dir / settings.ini_file, run.ini);
    std::string seed_bytes;
    // Shifting sends the low byte first whatever the byte order of the host: 0x04030201 is written
    // as 01 02 03 04.
    for (int shift = 0; shift < 32; shift += 8)
        seed_bytes.push_back(static_cast<char>((run.seed_hold >> shift) & 0xff));
    write_file(dir / "seedhold.dat", seed_bytes);

    std::ostringstream out, err;
    core::Environment env;
    env.dir = dir.path();
    env.clock = [] { return fixed_clock; };
    env.out = &out;
    env.err = &err;
    std::vector<std::string> args = run.args;
    // The table leaves out the program name, but the argument list starts with it, as argv does.
    args.insert(args.begin(), settings.program);
    const int status = core::generator_main(*style, args, env);
    ASSERT_EQ(status, 0) << err.str();
    std::string log = "generator -> 0\n" + out.str() + err.str();

    // The test does not parse the ini text but looks for the known settings: lists_ini leads to
    // make.bat, sarnow_ini to s.bat, and delete_ini keeps the style's default. A new ini text with
    // another out_bat_file needs its own case here.
    std::string bat = settings.default_bat_file;
    if (run.ini.find("out_bat_file make.bat") != std::string::npos)
        bat = "make.bat";
    if (run.ini.find("out_bat_file s.bat") != std::string::npos)
        bat = "s.bat";
    run_batch(dir.path(), bat, log);
    // Gives a direct message for a batch line that ended with 20. Statuses are also part of the
    // manifest, so a change in one moves the digest too.
    EXPECT_EQ(log.find(" -> 20"), std::string::npos) << "a batch line failed:\n" << log;

    const std::string manifest = manifest_of(dir.path(), log);
    // On a mismatch the whole manifest is printed, so it can be compared with one from a good run
    // to see which file or message changed.
    EXPECT_EQ(digest::sha256_hex(manifest), run.digest) << "manifest of " << run.label << ":\n" << manifest;
}

// GoogleTest allows no blanks in test names, so "vorrin4 plain" becomes vorrin4_plain. Labels must
// stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(AllStyles, Digest, ::testing::ValuesIn(runs), [](const auto& info) {
    std::string name = info.param.label;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

} // namespace

// The run digests rest on this function twice, for each file and for the manifest, so look here
// first when all runs fail together.
TEST(Sha256, KnownVectors)
{
    EXPECT_EQ(digest::sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(digest::sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 1000 bytes are 15 full blocks of 64 and 40 bytes more, so this vector checks the state
    // carried between blocks, which "abc" with its single block cannot.
    EXPECT_EQ(digest::sha256_hex(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}
