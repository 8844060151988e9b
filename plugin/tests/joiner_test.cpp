/*
 * Runs the joiner through mendle_main on real files and checks how strictly read_esp_contents
 * parses. In the Joiner tests, convert makes cell files with ressly4_main, a list file names them,
 * and join runs the program with its streams captured in memory. The outcome is compared byte for
 * byte with records built by the esp_bytes helpers, and with the exact error text; several tests
 * also compare the directory listing, so that a stray file shows. A cell file has to be converted
 * before a join lists it.
 */
#include "plugin/converter.h"
#include "plugin/esp_reader.h"
#include "plugin/joiner.h"

#include "esp_bytes.h"
#include "test_support.h"

#include <sys/stat.h>

using namespace esp_bytes;
using test_support::file_names;
using test_support::MemStream;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

namespace {

std::uint32_t fixed_clock() { return 1234567; }

struct Result {
    int status;
    std::string err;
};

struct Joiner : ::testing::Test {
    TempDir dir;

    // The streams are only lent, so the caller's MemStreams must outlive the program call.
    // Relative names in arguments and list files resolve against e.dir, not the working directory
    // of the test process.
    plugin::ProgramEnv env(std::FILE* out, std::FILE* err) const
    {
        plugin::ProgramEnv e;
        e.dir = dir.path();
        e.clock = fixed_clock;
        e.out = out;
        e.err = err;
        return e;
    }

    Result join(const std::vector<std::string>& args)
    {
        MemStream out, err;
        const int status = plugin::mendle_main(args, env(out.get(), err.get()));
        // The joiner prints nothing on standard output whether it succeeds or fails, so every join
        // checks that here and Result carries the error text alone.
        EXPECT_EQ(out.text(), "");
        return {status, err.text()};
    }

    // Replaces list.txt on each call. The text is written as given, so the caller chooses the line
    // ends.
    Result join_list(const std::string& list)
    {
        write_file(dir / "list.txt", list);
        return join({"mendle", "list.txt", "out.esp"});
    }

    // A cell esp file written by the converter.
    void convert(const std::string& text, const std::string& esp, const std::string& cell)
    {
        write_file(dir / "cell.txt", text);
        MemStream out, err;
        // A failed ASSERT leaves only convert, not the test that called it: the test goes on
        // without the esp file. ASSERT also needs the void return type.
        ASSERT_EQ(plugin::ressly4_main({"ressly4", "cell.txt", esp, cell}, env(out.get(), err.get())), 0)
            << err.text();
    }
};

const std::string header_size = le32(346);

TEST_F(Joiner, OneCellFileDiffersOnlyInTheMasterName)
{
    convert("reference \"northmarker\" 1 <0 0 0> <0 0 0>\r\n", "a.esp", "Ruin, (0, 0)");
    const Result r = join_list("a.esp\r\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string cell = read_file(dir / "a.esp");
    const std::string joined = read_file(dir / "out.esp");
    ASSERT_EQ(joined.size(), cell.size());
    EXPECT_EQ(cell[332], 'M');
    // The master name starts at byte 332: 16 for the record head, 308 for HEDR (8 + 300) and 8 for
    // the head of MAST. With this byte changed, header and copied cell must match together.
    cell[332] = 'm';
    EXPECT_EQ(joined, cell);
    EXPECT_EQ(joined.substr(0, 362), header_record("morrowind.esm"));
}

TEST_F(Joiner, IncludeFileRecordsComeFirstWithoutItsHeader)
{
    // An include file with its own header (another master, a description)
    // and two records of its own.
    const std::string hedr = f32(1.3f) + le32(0) + std::string(32, 'A') + std::string(256, 'D') + le32(2);
    // This body takes 383 bytes: 308 for HEDR, 21 + 16 for the first master and 22 + 16 for the
    // second. A converter header has 346, so the joiner must skip by the size field; a fixed skip
    // of 362 would leave the last 37 bytes of this 399-byte record in the output.
    const std::string head_body = sub("HEDR", hedr) + sub("MAST", zstring("Tribunal.esm")) + sub("DATA", le32(5) + le32(0)) +
                                  sub("MAST", zstring("Morrowind.esm")) + sub("DATA", le32(7) + le32(0));
    const std::string stat_body = sub("NAME", zstring("my_static")) + sub("MODL", zstring("x.nif"));
    const std::string stat = "STAT" + le32(static_cast<std::uint32_t>(stat_body.size())) + zeros(8) + stat_body;
    // An empty body and a nonzero last head word: a join that rebuilt record heads instead of
    // copying them would show here.
    const std::string other = "MISC" + le32(0) + le32(0) + le32(0x400);
    write_file(dir / "extra.esp", "TES3" + le32(static_cast<std::uint32_t>(head_body.size())) + zeros(8) + head_body + stat + other);

    convert("reference \"a\" 1 <0 0 0> <0 0 0>\n", "c1.esp", "Ruin, (0, 0)");
    convert("tel_door_ref \"d\" 1 <0 0 0> <0 0 0> <0 0 0> <0 0 0> \"Ruin, (0, 0)\"\n", "c2.esp", "Ruin, (1, 0)");
    // c1.esp is listed twice and the last line has no line end. The cell is copied once per
    // listing, in list order, and duplicates are not merged.
    const Result r = join_list("extra.esp\r\nc1.esp\r\nc2.esp\r\nc1.esp");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string c1 = read_file(dir / "c1.esp").substr(362);
    const std::string c2 = read_file(dir / "c2.esp").substr(362);
    EXPECT_EQ(read_file(dir / "out.esp"), header_record("morrowind.esm") + stat + other + c1 + c2 + c1);

    const plugin::EspContents contents = plugin::read_esp_contents(dir / "out.esp");
    EXPECT_EQ(contents.header.masters, std::vector<std::string>{"morrowind.esm"});
    // The count is 0 although five records follow, and the 2 in the include file's header is not
    // carried over.
    EXPECT_EQ(contents.header.number_of_records, 0u);
    ASSERT_EQ(contents.cells.size(), 3u);
    EXPECT_EQ(contents.cells[1].name, "Ruin, (1, 0)");
    EXPECT_EQ(contents.cells[1].references.at(0).destination_cell, "Ruin, (0, 0)");
    EXPECT_EQ(contents.other_records.size(), 2u);
}

// Cases that the join survives, adding what the joiner writes for them.
TEST_F(Joiner, ListAndHeaderEdgeCases)
{
    // The skip after the size field is the size plus the 8 head bytes still to come, and landing
    // past the end just leaves nothing to copy. So a 10-byte file passes, and so does 0x7FFFFFF7,
    // since adding 8 gives 0x7FFFFFFF, the largest signed 32-bit value. What follows the first
    // record is not parsed, so the malformed CELL comes out unchanged.
    struct Case {
        const char* name;
        std::string list;
        std::string listed_file; // written as "x.esp" when not empty
        std::string expected_tail;
    } cases[] = {
        {"an empty list gives the header alone", "", "", ""},
        {"a file that is one header record adds nothing", "x.esp\n", header_record("Morrowind.esm"), ""},
        {"a size past the end of the file adds nothing", "x.esp\n", "TES3" + le32(1000) + zeros(8) + "rest", ""},
        {"a 10-byte file adds nothing", "x.esp\n", "TES3" + le32(0) + "ab", ""},
        {"the largest size that fits", "x.esp", "TES3" + le32(0x7FFFFFF7) + zeros(30), ""},
        {"bytes after the first record are copied as they are", "x.esp\r\n",
         "TES3" + le32(2) + zeros(8) + "hh" + "CELL\x01\x02 whatever", "CELL\x01\x02 whatever"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.listed_file.empty())
            write_file(dir / "x.esp", c.listed_file);
        const Result r = join_list(c.list);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // From the second case on, out.esp already exists, so this also shows that a join replaces
        // it and does not append.
        EXPECT_EQ(read_file(dir / "out.esp"), header_record("morrowind.esm") + c.expected_tail);
    }
}

TEST_F(Joiner, FailuresTable)
{
    convert("reference \"a\" 1 <0 0 0> <0 0 0>\n", "good.esp", "Ruin, (0, 0)");
    std::filesystem::create_directory(dir / "folder");
    const std::string reading = "error reading esp file";
    // The first error line gives the cause, the second names the list entry as written. The two
    // size cases come from adding 8 to a signed size: 0xFFFFFFF0 is -16 and gives -8, a step back,
    // while 0x7FFFFFF8 gives 0x80000000, one past the signed range. Lists that begin with good.esp
    // fail only after one file has been accepted.
    struct Case {
        const char* name;
        std::string list;
        std::string listed_file; // written as "x.esp" when not empty
        std::string err;
    } cases[] = {
        {"an empty line", "good.esp\r\n\r\ngood.esp\r\n", "", "error opening input esp file \"\"\nerror reading esp file \"\"\n"},
        {"a missing file", "good.esp\nmissing.esp\n", "",
         "error opening input esp file \"missing.esp\"\nerror reading esp file \"missing.esp\"\n"},
        {"a name is not trimmed", "good.esp \n", "",
         "error opening input esp file \"good.esp \"\nerror reading esp file \"good.esp \"\n"},
        {"a folder listed", "folder\n", "", "error opening input esp file \"folder\"\nerror reading esp file \"folder\"\n"},
        {"not TES3", "x.esp\n", "tes3" + le32(0) + zeros(8), "not a TES3 esp file\nerror reading esp file \"x.esp\"\n"},
        {"shorter than a tag", "x.esp\n", "TE", "read error in read_esp_header\nerror reading esp file \"x.esp\"\n"},
        {"ends inside the size", "x.esp\n", "TES3\x01\x02",
         "read_esp_header, error getting header size\nerror reading esp file \"x.esp\"\n"},
        {"a size that would seek backwards", "good.esp\nx.esp\n", "TES3" + le32(0xFFFFFFF0) + zeros(40),
         "read_esp_header: bad header size\nerror reading esp file \"x.esp\"\n"},
        {"a size whose skip overflows", "x.esp\n", "TES3" + le32(0x7FFFFFF8) + zeros(40),
         "read_esp_header: bad header size\nerror reading esp file \"x.esp\"\n"},
        {"the output listed in its own list", "good.esp\nout.esp\n", "",
         "the output file is listed as input esp file \"out.esp\"\nerror reading esp file \"out.esp\"\n"},
        {"the output listed under another name", "good.esp\n./sub/../out.esp\n", "",
         "the output file is listed as input esp file \"./sub/../out.esp\"\nerror reading esp file \"./sub/../out.esp\"\n"},
        {"a link to an endless device", "good.esp\nsub/zero.esp\n", "",
         "error opening input esp file \"sub/zero.esp\": not a regular file\nerror reading esp file \"sub/zero.esp\"\n"},
        {"a fifo that no one writes", "sub/fifo.esp\n", "",
         "error opening input esp file \"sub/fifo.esp\": not a regular file\nerror reading esp file \"sub/fifo.esp\"\n"},
    };
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink("/dev/zero", dir / "sub/zero.esp");
    // Opening a fifo for reading blocks until a writer appears, so a joiner that simply opened it
    // would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "sub/fifo.esp").c_str(), 0600), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier output stays as it was.
        write_file(dir / "out.esp", header_record("morrowind.esm"));
        if (!c.listed_file.empty())
            write_file(dir / "x.esp", c.listed_file);
        const Result r = join_list(c.list);
        EXPECT_EQ(r.status, 20);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(read_file(dir / "out.esp"), header_record("morrowind.esm"));
        // Does nothing when the case wrote no x.esp. Without it the listing below would differ
        // between cases. An extra name there would be a leftover of the failed join.
        std::filesystem::remove(dir / "x.esp");
        EXPECT_EQ(file_names(dir.path()),
                  (std::vector<std::string>{"cell.txt", "folder", "good.esp", "list.txt", "out.esp", "seedhold.dat", "sub"}));
    }
}

TEST_F(Joiner, CommandLineAndOutputFailures)
{
    convert("reference \"a\" 1 <0 0 0> <0 0 0>\n", "good.esp", "Ruin, (0, 0)");
    write_file(dir / "list.txt", "good.esp\n");
    std::filesystem::create_directory(dir / "folder");
    const std::string usage =
        "mendle\nprogram to join a bunch of ESP files.  Important note: this program only\n"
        "works with the subset of the ESP format that is created by the ressly4\nprogram\n"
        "Usage: mendle <filelist> <outfile>\nwhere file list is a text file\n"
        "containing the list of esp files to join, one file per line\n";
    // An empty argument list lacks even the program name and fails silently; too few or too many
    // words print the usage. The later cases have three words and fail on the list file or on the
    // output.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{}, ""},
        {{"mendle"}, usage},
        {{"mendle", "list.txt"}, usage},
        {{"mendle", "list.txt", "out.esp", "more"}, usage},
        {{"mendle", "missing.txt", "out.esp"}, "Error opening list file \"missing.txt\"\n"},
        {{"mendle", "folder", "out.esp"}, "Error opening list file \"folder\"\n"},
        {{"mendle", "list.txt", "no/such/out.esp"}, "Error creating output esp file \"no/such/out.esp\"\n"},
        {{"mendle", "list.txt", "folder"}, "Error creating output esp file \"folder\"\n"},
        {{"mendle", "list.txt", "/dev/full"}, "Error creating output esp file \"/dev/full\": not a regular file\n"},
        {{"mendle", "list.txt", ""}, "Error creating output esp file \"\"\n"},
        {{"mendle", "list.txt", "folder/"}, "Error creating output esp file \"folder/\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const Result r = join(c.args);
        EXPECT_EQ(r.status, 20);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(file_names(dir.path()),
                  (std::vector<std::string>{"cell.txt", "folder", "good.esp", "list.txt", "seedhold.dat"}));
        // With "folder" or "folder/" as output, a leftover could lie inside the folder, where the
        // listing above does not look.
        EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    }
}

// A list file that is not a regular file would never end (a link to
// /dev/zero) or never open (a fifo without a writer): it is refused before
// anything is written.
TEST_F(Joiner, ListFileThatIsNotARegularFile)
{
    std::filesystem::create_symlink("/dev/zero", dir / "zero.txt");
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    for (const std::string list : {"zero.txt", "fifo.txt"}) {
        SCOPED_TRACE(list);
        // Calls join directly, since join_list would put a regular list.txt into the directory.
        const Result r = join({"mendle", list, "out.esp"});
        EXPECT_EQ(r.status, 20);
        EXPECT_EQ(r.err, "Error opening list file \"" + list + "\": not a regular file\n");
        EXPECT_EQ(file_names(dir.path()), (std::vector<std::string>{"fifo.txt", "zero.txt"}));
    }
}

// A link as the output name: the file it leads to is written (renamed into
// place, the link stays), and is refused when it is also listed.
TEST_F(Joiner, OutputThroughALink)
{
    namespace fs = std::filesystem;
    convert("reference \"a\" 1 <0 0 0> <0 0 0>\n", "good.esp", "Ruin, (0, 0)");
    const std::string good = read_file(dir / "good.esp");
    fs::create_directory(dir / "sub");
    fs::create_symlink("good.esp", dir / "link.esp");
    // A relative link target counts from the folder that holds the link, so this one leads to
    // old.esp in dir, outside sub.
    fs::create_symlink("../old.esp", dir / "sub/link.esp");
    write_file(dir / "old.esp", "older");

    const Result listed = join_list("good.esp\n");
    ASSERT_EQ(listed.status, 0);
    const std::string joined = read_file(dir / "out.esp");
    // list.txt still names good.esp, and link.esp leads to that same file under another name.
    // Comparing names alone would miss this and overwrite an input.
    const Result refused = join({"mendle", "list.txt", "link.esp"});
    EXPECT_EQ(refused.status, 20);
    EXPECT_EQ(refused.err, "the output file is listed as input esp file \"good.esp\"\n"
                           "error reading esp file \"good.esp\"\n");
    EXPECT_EQ(read_file(dir / "good.esp"), good);
    EXPECT_TRUE(fs::is_symlink(dir / "link.esp"));

    const Result r = join({"mendle", "list.txt", "sub/link.esp"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "sub/link.esp"));
    // A rename onto the link's own name would have left old.esp with its former text and turned
    // the link into a regular file.
    EXPECT_EQ(read_file(dir / "old.esp"), joined);
    EXPECT_EQ(file_names(dir / "sub"), (std::vector<std::string>{"link.esp"}));
    EXPECT_EQ(file_names(dir.path()), (std::vector<std::string>{"cell.txt", "good.esp", "link.esp", "list.txt",
                                                                "old.esp", "out.esp", "seedhold.dat", "sub"}));
}

TEST(EspReader, RejectsAFileThatIsNotLaidOutAsWritten)
{
    TempDir dir;
    const std::string header = header_record("Morrowind.esm");
    // In the first case the head has 8 of its 16 bytes; the second claims 100 bytes and has 4. In
    // the third the CELL body is 9 bytes but NAME needs 8 + 2 = 10. The fourth has correct sizes
    // (8 + 4 = 12) and lacks only the name. The joiner, in contrast, copies what follows a header
    // without parsing it.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a record head cut short", header + "CELL" + le32(0)},
        {"a record running past the end", header + "CELL" + le32(100) + zeros(8) + "NAME"},
        {"a subrecord running past its record", header + "CELL" + le32(9) + zeros(8) + "NAME" + le32(2) + "a"},
        {"a cell without NAME", header + "CELL" + le32(12) + zeros(8) + sub("INTV", le32(0))},
        {"no TES3 record first", "CELL" + le32(0) + zeros(8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(dir / "x.esp", c.bytes);
        EXPECT_THROW(plugin::read_esp_contents(dir / "x.esp"), plugin::EspReadError);
    }
}

} // namespace
