/*
 * Runs ressly4_main() in a temporary folder, with a set clock and memory streams, and checks its
 * exit status, its messages and the files it leaves. The expected bytes are worked out apart from
 * the converter: expected_lighting() repeats the random draws through ReferenceRand, and
 * cell_record() puts the record together. Where single references matter, the written file is read
 * back with read_esp_contents() and compared by expect_references(). Each test of the fixture
 * starts with a known clock and seed hold file, since the two together fix the seed. The last two
 * tests call decimal_to_float() and parse_3vector() directly.
 */
#include "plugin/converter.h"
#include "plugin/esp_reader.h"

#include "common/random.h"

#include "esp_bytes.h"
#include "platform_testing/special_files.h"
#include "test_support.h"

#include <cfloat>
#include <cmath>
#include <climits>
#include <optional>
#include <sys/stat.h>

using namespace esp_bytes;
using namespace std::string_literals;
using test_support::MemStream;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

namespace {

// ProgramEnv::clock is a plain function pointer and cannot carry a value of its own, so the time
// that fixed_clock() returns is kept here, where a test can change it between runs.
std::uint32_t fixed_clock_value = 0x5F000000;
std::uint32_t fixed_clock() { return fixed_clock_value; }

// The rand generator as the converter seeds it: the reference rand(), each
// byte the low byte of the second of four draws, 513 bytes discarded.
class ReferenceRand {
public:
    // The 513 discarded bytes take 513 * 4 = 2052 calls of rand(). One call more or less would
    // shift each value drawn afterwards.
    explicit ReferenceRand(std::uint32_t seed)
    {
        rand_.srand(seed);
        for (int i = 0; i < 513; ++i)
            byte();
    }
    // The three draws whose results are dropped still have to be made, because they move the
    // generator on to where the next byte begins.
    std::uint8_t byte()
    {
        rand_.rand();
        const std::uint32_t kept = rand_.rand();
        rand_.rand();
        rand_.rand();
        return static_cast<std::uint8_t>(kept);
    }
    // Builds a 32-bit value from four bytes, the first drawn least significant, and reduces it to
    // 0..r-1; r must not be 0. Bytes 0x10, 0x02, 0, 0 give 528, and 528 % 21 = 3. One call uses 16
    // draws of rand().
    std::uint32_t rnd(std::uint32_t r)
    {
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b)
            v |= static_cast<std::uint32_t>(byte()) << (8 * b);
        return v % r;
    }

private:
    common::LcgRand rand_;
};

// The cell record's DATA and AMBI payloads drawn from a seed, and the seed
// hold file that follows them.
struct ExpectedLighting {
    float fog_density;
    std::string ambi; // 16 bytes
    std::string seed_hold_file;
};

// The order of the draws matters as much as their ranges: fog density, ambient, sunlight, fog
// colour, then the four bytes of the next seed hold file. A draw added, dropped or moved here
// changes everything after it.
ExpectedLighting expected_lighting(std::uint32_t seed)
{
    ReferenceRand r(seed);
    ExpectedLighting e;
    // rnd(21) gives 0 to 20, so the density runs from 0.8 to 2.8 in steps of 0.1; a draw of 7
    // gives 1.5. The sum is made in double and rounded once to a float, which matters because the
    // bytes are compared.
    e.fog_density = static_cast<float>(r.rnd(21) * 0.1 + 0.8);
    std::string ambi;
    for (int i = 0; i < 4; ++i)
        ambi += static_cast<char>(r.rnd(45) + 25);
    // Draws of 2 and 3 give reddish sunlight, 0 and 1 three independent values of 25 to 69. In the
    // reddish case green and blue share a base of 24 to 48 and red lies 18 to 27 above it. The
    // excess is drawn before the base, though it is added to it afterwards.
    if (r.rnd(4) > 1) {
        const std::uint32_t red = r.rnd(10) + 18;
        const std::uint32_t base = r.rnd(25) + 24;
        ambi += static_cast<char>(base + red);
        ambi += static_cast<char>(base);
        ambi += static_cast<char>(base);
    } else {
        for (int i = 0; i < 3; ++i)
            ambi += static_cast<char>(r.rnd(45) + 25);
    }
    // Sunlight and fog hold three drawn bytes each and are filled up to four with a zero. With
    // four ambient bytes and the density as a float, the payload comes to 16 bytes.
    ambi += '\0';
    for (int i = 0; i < 3; ++i)
        ambi += static_cast<char>(r.rnd(35));
    ambi += '\0';
    e.ambi = ambi + f32(e.fog_density);
    // Four more bytes, the first drawn most significant, stored least
    // significant first.
    const std::uint8_t b1 = r.byte(), b2 = r.byte(), b3 = r.byte(), b4 = r.byte();
    // Draws of 1, 2, 3, 4 are stored as 4, 3, 2, 1, which the next run reads as 0x01020304.
    e.seed_hold_file = {static_cast<char>(b4), static_cast<char>(b3), static_cast<char>(b2), static_cast<char>(b1)};
    return e;
}

// The product and the quotient are in double, with one rounding to float at the end. The tests
// compare angles for exact equality, so rounding at another point could make them differ in the
// last bit.
float deg(int degrees) { return static_cast<float>(degrees * 3.141592653589793 / 180); }

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Each test gets its own fixture object and so its own temporary folder. cell.txt, cell.esp and
// seedhold.dat are the names that the helpers below rely on.
struct Converter : ::testing::Test {
    TempDir dir;
    // Stored as the bytes 4, 3, 2, 1. With the clock value of SetUp() the seed becomes 0x5F000000
    // ^ 0x01020304 = 0x5E020304.
    std::string seed_hold_before = le32(0x01020304);

    void SetUp() override
    {
        // The clock is a global that outlives a test, and LightingFollowsTheSeedOverManyClocks
        // changes it, so it is put back before each test.
        fixed_clock_value = 0x5F000000;
        write_file(dir / "seedhold.dat", seed_hold_before);
    }

    // Relative names are taken in the temporary folder through env.dir, so the test program never
    // has to change its own current folder. The two streams are caught apart, which lets a test
    // demand that one of them stays empty.
    Result run(const std::vector<std::string>& args)
    {
        MemStream out, err;
        plugin::ProgramEnv env;
        env.dir = dir.path();
        env.clock = fixed_clock;
        env.out = out.get();
        env.err = err.get();
        const int status = plugin::ressly4_main(args, env);
        return {status, out.text(), err.text()};
    }

    // The default cell name has 12 characters, the L = 12 of the offsets checked further down. The
    // text is written byte for byte, so each caller chooses its own line ends.
    Result convert(const std::string& text, const std::string& cell = "Ruin, (0, 0)")
    {
        write_file(dir / "cell.txt", text);
        return run({"ressly4", "cell.txt", "cell.esp", cell});
    }

    // Expects that the file holds one cell record and nothing else after the header. If there is
    // no cell, at(0) throws and the test fails there instead of reading past the vector.
    plugin::CellRecord only_cell()
    {
        const plugin::EspContents c = plugin::read_esp_contents(dir / "cell.esp");
        EXPECT_EQ(c.cells.size(), 1u);
        EXPECT_TRUE(c.other_records.empty());
        return c.cells.at(0);
    }

    // Nothing in the folder but the input and the seed hold file, which is
    // as it was.
    void expect_nothing_written()
    {
        // The whole listing is compared, so a temporary file left behind fails this check as well
        // as a finished cell.esp would.
        EXPECT_EQ(test_support::file_names(dir.path()), (std::vector<std::string>{"cell.txt", "seedhold.dat"}));
        EXPECT_EQ(read_file(dir / "seedhold.dat"), seed_hold_before);
    }
};

// The smallest useful input: one plain reference with scale 1 and zero triples, closed by CR LF
// and followed by an empty line. It takes 64 bytes in the record: FRMR 12, NAME 20 and DATA 32.
const std::string north_marker = "reference \"northmarker\" 1 <0 0 0> <0 0 0>\r\n\r\n";

// The cell record of a cell with the given references, written field by
// field from the record table.
std::string cell_record(const std::string& cell_name, const ExpectedLighting& light, const std::string& persistent,
                        int temporary_count, const std::string& temporary)
{
    // With a name of L characters, NAME takes L + 9 bytes, DATA 20, INTV 12 and AMBI 24, together
    // L + 65. Persistent references stand before NAM0 and temporary ones after it, and NAM0 counts
    // the temporary ones alone.
    const std::string body = sub("NAME", zstring(cell_name)) +
                             sub("DATA", std::string("\x01\0\0\0", 4) + le32(0) + f32(light.fog_density)) +
                             sub("INTV", le32(0)) + sub("AMBI", light.ambi) + persistent +
                             sub("NAM0", le32(static_cast<std::uint32_t>(temporary_count))) + temporary;
    // The size leaves out the 16-byte head, which is the tag, the size itself and the eight zero
    // bytes.
    return "CELL" + le32(static_cast<std::uint32_t>(body.size())) + zeros(8) + body;
}

// The size adds up as 362 for the header, 16 for the record head, 12 + 65 up to AMBI, 12 for NAM0
// and 64 for the marker: 531.
TEST_F(Converter, NorthMarkerOnlyGivesThe531ByteFile)
{
    const Result r = convert(north_marker);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::uint32_t seed = 0x5F000000u ^ 0x01020304u;
    EXPECT_EQ(r.out, "mixed random seed is: " + std::to_string(seed) + "\n");
    EXPECT_EQ(r.err, "");

    const ExpectedLighting light = expected_lighting(seed);
    // No XSCL is expected, because the scale is exactly 1. DATA is six zero floats, three for the
    // position and three for the rotation.
    const std::string marker = sub("FRMR", le32(1)) + sub("NAME", zstring("northmarker")) + sub("DATA", zeros(24));
    const std::string expected = header_record("Morrowind.esm") + cell_record("Ruin, (0, 0)", light, "", 1, marker);
    const std::string written = read_file(dir / "cell.esp");
    // Asserted and not just expected, so that the fixed offsets below are known to lie inside the
    // string.
    ASSERT_EQ(written.size(), 531u);
    EXPECT_EQ(written, expected);

    // Spot checks at the offsets of the record tables (L = 12).
    EXPECT_EQ(written.substr(324, 4), "MAST");
    EXPECT_EQ(written.substr(332, 14), zstring("Morrowind.esm"));
    EXPECT_EQ(written.substr(354, 4), le32(79837557));
    const std::size_t cell = 362, L = 12;
    EXPECT_EQ(written.substr(cell + 4, 4), le32(L + 65 + 12 + 64));
    // The payload of DATA begins after the 16-byte record head, the 21 bytes of NAME and the
    // 8-byte head of DATA, at 45 = 33 + L.
    EXPECT_EQ(written.substr(cell + 33 + L, 4), std::string("\x01\0\0\0", 4));
    // The fog density is written twice, at the end of DATA and at the end of AMBI, and both copies
    // must have the same bytes.
    EXPECT_EQ(written.substr(cell + 41 + L, 4), written.substr(cell + 77 + L, 4));
    EXPECT_EQ(written.substr(cell + 81 + L, 12), sub("NAM0", le32(1)));

    EXPECT_EQ(read_file(dir / "seedhold.dat"), light.seed_hold_file);
}

// Runs the converter 60 times in one folder. Each run reads the seed hold file that the run before
// it left, so the test also follows the chain of seeds. Clock and first hold value are fixed,
// which makes the 60 seeds the same each time the test is run.
TEST_F(Converter, LightingFollowsTheSeedOverManyClocks)
{
    write_file(dir / "cell.txt", north_marker);
    int reddish = 0;
    for (std::uint32_t clock = 1; clock <= 60; ++clock) {
        fixed_clock_value = clock * 7919u;
        const std::string hold_before = read_file(dir / "seedhold.dat");
        // Each char goes through uint8_t first, because a byte above 127 could be negative as a
        // char and would set the higher bits of the result. The top byte is widened to 32 unsigned
        // bits before the shift by 24, which could overflow an int.
        const std::uint32_t hold = static_cast<std::uint8_t>(hold_before[0]) |
                                   static_cast<std::uint8_t>(hold_before[1]) << 8 |
                                   static_cast<std::uint8_t>(hold_before[2]) << 16 |
                                   static_cast<std::uint32_t>(static_cast<std::uint8_t>(hold_before[3])) << 24;
        const Result r = run({"ressly4", "cell.txt", "cell.esp", "c"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::uint32_t seed = fixed_clock_value ^ hold;
        ASSERT_EQ(r.out, "mixed random seed is: " + std::to_string(seed) + "\n");
        const ExpectedLighting light = expected_lighting(seed);
        const std::string written = read_file(dir / "cell.esp");
        // The cell name "c" makes NAME 10 bytes long. After the header and the record head come
        // NAME, the 8-byte head of DATA and its first 8 bytes, so the density lies at 404.
        ASSERT_EQ(written.substr(362 + 16 + 8 + 2 + 8 + 8, 4), f32(light.fog_density)) << "clock " << clock;
        // AMBI's payload follows NAME, the 20 bytes of DATA, the 12 of INTV and its own 8-byte
        // head, at offset 428.
        ASSERT_EQ(written.substr(362 + 16 + 10 + 20 + 12 + 8, 16), light.ambi) << "clock " << clock;
        ASSERT_EQ(read_file(dir / "seedhold.dat"), light.seed_hold_file);
        const plugin::CellRecord c = only_cell();
        // The density lies between 0.8 and 2.8; the margin of 0.01 leaves room for its rounding to
        // a float.
        EXPECT_GE(c.fog_density, 0.79f);
        EXPECT_LE(c.fog_density, 2.81f);
        for (int b = 0; b < 4; ++b) {
            EXPECT_GE(c.ambient[b], 25);
            EXPECT_LE(c.ambient[b], 69);
        }
        EXPECT_EQ(c.sunlight[3], 0);
        EXPECT_EQ(c.fog[3], 0);
        // Red above two equal values is the mark of the reddish case. Three independent draws can
        // look the same by chance, so this is a count of likenesses and not an exact count of that
        // branch.
        if (c.sunlight[0] > c.sunlight[1] && c.sunlight[1] == c.sunlight[2])
            ++reddish;
    }
    // The two limits ask for some reddish cells but not 60 of 60, so a converter that always took
    // the same branch would be noticed.
    EXPECT_GT(reddish, 0);
    EXPECT_LT(reddish, 60);
}

// One expected reference of a cell record.
struct Ref {
    // The number in FRMR. It counts from 1 in the order of writing, which can differ from the
    // order of the lines in the text.
    int index;
    std::string id;
    // Empty when no XSCL is expected, which is the case for a scale of exactly 1. A scale of 0 is
    // written, so it is given as 0.0f and not left empty.
    std::optional<float> scale;
    // Rotation comes before position, as on a line of the cell text. Both are whole numbers here;
    // expect_placement() turns them into the floats of the file.
    plugin::Triple rot;
    plugin::Triple pos;
    bool persistent = false;
    bool door = false;
    plugin::Triple dest_rot = {};
    plugin::Triple dest_pos = {};
    // Empty for a door whose line names no destination cell; such a door still has dest_rot and
    // dest_pos.
    std::optional<std::string> dest_cell = std::nullopt;
};

void expect_placement(const plugin::Placement& p, const plugin::Triple& pos, const plugin::Triple& rot,
                      const std::string& what)
{
    // Position is the first triple of the parameters, whereas Ref lists rotation first. A call
    // with the two swapped would compile, since both are Triples.
    const int pos_v[3] = {pos.x, pos.y, pos.z};
    const int rot_v[3] = {rot.x, rot.y, rot.z};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.pos[i], static_cast<float>(pos_v[i])) << what << " position " << i;
        EXPECT_EQ(p.rot[i], deg(rot_v[i])) << what << " rotation " << i;
    }
}

void expect_references(const plugin::CellRecord& cell, const std::vector<Ref>& expected)
{
    // The loop below indexes the references by the size of the expected list, so a different count
    // has to stop here. The assertion leaves this helper alone; the calling test goes on.
    ASSERT_EQ(cell.references.size(), expected.size());
    int temporary = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const plugin::CellReference& got = cell.references[i];
        const Ref& want = expected[i];
        const std::string what = "reference " + std::to_string(i) + " \"" + want.id + "\"";
        EXPECT_EQ(got.index, want.index) << what;
        EXPECT_EQ(got.object_id, want.id) << what;
        EXPECT_EQ(got.scale, want.scale) << what;
        EXPECT_EQ(got.persistent, want.persistent) << what;
        // The values are compared exactly, because the reader is expected to give back the very
        // floats that were written.
        expect_placement(got.placement, want.pos, want.rot, what);
        EXPECT_EQ(got.destination.has_value(), want.door) << what;
        if (got.destination)
            expect_placement(*got.destination, want.dest_pos, want.dest_rot, what + " destination");
        EXPECT_EQ(got.destination_cell, want.dest_cell) << what;
        temporary += want.persistent ? 0 : 1;
    }
    // NAM0 must equal the number of temporary references, not the number of references. For the
    // four of the next test, three of them persistent, that is 1.
    EXPECT_EQ(cell.nam0, temporary);
}

// The text names a, d, n, c, while the record holds n, c, d and then a: NPC, creature and door
// references are persistent and precede the plain one, and the numbers 1 to 4 follow the new
// order.
TEST_F(Converter, PersistentReferencesComeFirstInPassOrder)
{
    const Result r = convert("reference \"a\" 1.5 <0 0 90> <1 -2 3>\r\n"
                             "tel_door_ref \"d\" 1 <0 0 180> <4 5 6> <0 0 90> <7 8 9> \"Ruin, (1, 0)\"\r\n"
                             "npc_ref \"n\" 1 <0 0 0> <10 11 12>\r\n"
                             "creature_ref \"c\" 0.5 <90 0 0> <13 14 15>\r\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const plugin::CellRecord cell = only_cell();
    expect_references(cell, {
                                {1, "n", std::nullopt, {0, 0, 0}, {10, 11, 12}, true},
                                {2, "c", 0.5f, {90, 0, 0}, {13, 14, 15}, true},
                                {3, "d", std::nullopt, {0, 0, 180}, {4, 5, 6}, true, true, {0, 0, 90}, {7, 8, 9}, "Ruin, (1, 0)"},
                                {4, "a", 1.5f, {0, 0, 90}, {1, -2, 3}},
                            });
    // The radians as the game reads them: pi/2 and pi rounded to floats.
    EXPECT_EQ(cell.references[3].placement.rot[2], 1.5707963705062866f);
    // Reference 2 is the door, turned by 180 degrees, and reference 3 above is "a", turned by 90.
    EXPECT_EQ(cell.references[2].placement.rot[2], 3.1415927410125732f);

    // The door reference's subrecords, in their order and sizes.
    const std::vector<plugin::Record> records = plugin::read_records(dir / "cell.esp");
    std::string order;
    // Record 0 is the header, so the cell is record 1. Tag and data size are joined into one
    // string, which checks order, sizes and missing subrecords in a single comparison.
    for (const plugin::Subrecord& s : records.at(1).subrecords)
        order += s.tag + ":" + std::to_string(s.data.size()) + " ";
    // "n" and the door have scale 1 and no XSCL. DODT holds six floats, and DNAM is the
    // 12-character cell name with its zero byte. NAM0 divides the three persistent references from
    // "a".
    EXPECT_EQ(order, "NAME:13 DATA:12 INTV:4 AMBI:16 "
                     "FRMR:4 NAME:2 DATA:24 "
                     "FRMR:4 NAME:2 XSCL:4 DATA:24 "
                     "FRMR:4 NAME:2 DODT:24 DNAM:13 DATA:24 "
                     "NAM0:4 FRMR:4 NAME:2 XSCL:4 DATA:24 ");
}

// An empty name still gives a NAME subrecord holding one zero byte, and NAM0 is written with the
// value 0. The file is then 362 + 16 + 65 + 12 = 455 bytes long.
TEST_F(Converter, NoReferencesAndAnEmptyCellName)
{
    const Result r = convert("", "");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string written = read_file(dir / "cell.esp");
    ASSERT_EQ(written.size(), 362u + 16 + 65 + 12);
    EXPECT_EQ(written.substr(362 + 4, 4), le32(0 + 65 + 12));
    EXPECT_EQ(written.substr(362 + 16, 9), sub("NAME", std::string(1, '\0')));
    const plugin::CellRecord cell = only_cell();
    EXPECT_EQ(cell.nam0, 0);
    EXPECT_TRUE(cell.references.empty());
}

// The builder's line, then the line that names the failed line of the file.
std::string failed_line(const char* builder, int line)
{
    // The file name is fixed because convert() always writes its text to cell.txt.
    return std::string(builder) + " returned an error\ncell text file \"cell.txt\", line " + std::to_string(line) + "\n";
}
const std::string reference_error = failed_line("build_reference", 1);
const std::string door_error = failed_line("build_tel_ref", 1);

struct InputCase {
    const char* name;
    // Texts with a zero byte inside are given as s literals, which carry their length. Built from
    // a plain literal, the string would end at that zero byte and the case would test something
    // else.
    std::string text;
    // The exact error output, the builder's own message first and then the text of failed_line().
    // An empty string marks a case that must succeed, and refs is compared only then.
    std::string err; // messages; the run fails when it is not empty
    std::vector<Ref> refs = {};
};

std::string long_id_line(char quote_at_end)
{
    std::string line = "reference \"" + std::string(300, 'x');
    line += quote_at_end;
    return line + " 1 <0 0 0> <0 0 0>\r\n";
}

// Numbers are read as atoi() would read them, but limited to the range of int: 010 is 10, 12.7 is
// 12, abc is 0 and 99999999999 becomes INT_MAX. Scales take decimal digits and an exponent only,
// so nan and 0x10 give 0, while 1e999 becomes FLT_MAX. Of the failing cases, the one with a bad
// last line shows that references accepted earlier in the run leave no output either, and the last
// one shows that empty, ignored and over-long lines each count as one.
const InputCase input_cases[] = {
    {"atoi-like numbers, saturating",
     "reference \"a\" 1 <010 +5 12.7> <abc -0 99999999999>\r\n"
     "reference \"b\" 1 <-99999999999 7x 3> <1 2 3>\r\n",
     "",
     {{1, "a", std::nullopt, {10, 5, 12}, {0, 0, INT_MAX}}, {2, "b", std::nullopt, {INT_MIN, 7, 3}, {1, 2, 3}}}},
    {"scales: exactly one writes no XSCL, the rest are decimal numbers only",
     "reference \"s1\" 1 <0 0 0> <0 0 0>\r\n"
     "reference \"s2\" 1.0 <0 0 0> <0 0 0>\r\n"
     "reference \"s3\" 1.00001 <0 0 0> <0 0 0>\r\n"
     "reference \"s4\" 0.999 <0 0 0> <0 0 0>\r\n"
     "reference \"s5\" abc <0 0 0> <0 0 0>\r\n"
     "reference \"s6\" nan <0 0 0> <0 0 0>\r\n"
     "reference \"s7\" inf <0 0 0> <0 0 0>\r\n"
     "reference \"s8\" 0x10 <0 0 0> <0 0 0>\r\n"
     "reference \"s9\" 1e2 <0 0 0> <0 0 0>\r\n"
     "reference \"s10\" 1e999 <0 0 0> <0 0 0>\r\n"
     "reference \"s11\" 0 <0 0 0> <0 0 0>\r\n",
     "",
     {{1, "s1", std::nullopt, {}, {}},
      {2, "s2", std::nullopt, {}, {}},
      {3, "s3", 1.00001f, {}, {}},
      {4, "s4", 0.999f, {}, {}},
      {5, "s5", 0.0f, {}, {}},
      {6, "s6", 0.0f, {}, {}},
      {7, "s7", 0.0f, {}, {}},
      {8, "s8", 0.0f, {}, {}},
      {9, "s9", 100.0f, {}, {}},
      {10, "s10", FLT_MAX, {}, {}},
      {11, "s11", 0.0f, {}, {}}}},
    {"a door with a destination name, then doors without one",
     "tel_door_ref \"d1\" 1 <0 0 90> <1 2 3> <0 0 180> <4 5 6> \"Ruin, (1, 0)\" and text after it\r\n"
     "tel_door_ref \"d2\" 1 <0 0 0> <7 8 9> <0 0 0> <10 11 12>\r\n"
     "tel_door_ref \"d3\" 2 <0 0 0> <7 8 9> <0 0 0> <10 11 12>   \r\n",
     "",
     {{1, "d1", std::nullopt, {0, 0, 90}, {1, 2, 3}, true, true, {0, 0, 180}, {4, 5, 6}, "Ruin, (1, 0)"},
      {2, "d2", std::nullopt, {0, 0, 0}, {7, 8, 9}, true, true, {0, 0, 0}, {10, 11, 12}},
      {3, "d3", 2.0f, {0, 0, 0}, {7, 8, 9}, true, true, {0, 0, 0}, {10, 11, 12}}}},
    {"a 300-character line keeps its first 254 characters, the next line stands alone",
     "reference \"long\" 1 <0 0 0> <1 2 3>" + std::string(266, ' ') + "\"dropped\r\n"
     "reference \"next\" 1 <0 0 0> <4 5 6>\r\n",
     "",
     {{1, "long", std::nullopt, {}, {1, 2, 3}}, {2, "next", std::nullopt, {}, {4, 5, 6}}}},
    {"LF line ends and a last line without one",
     "reference \"a\" 1 <0 0 0> <1 2 3>\n\nreference \"b\" 1 <0 0 0> <4 5 6>",
     "",
     {{1, "a", std::nullopt, {}, {1, 2, 3}}, {2, "b", std::nullopt, {}, {4, 5, 6}}}},
    {"bytes above 127 around a line are trimmed, inside an id they stay",
     "\xA0\xFFreference \"\xE9t\xE9 100%s\" 1 <0 0 0> <1 2 3>\xA0\xFF\x80\r\n",
     "",
     {{1, "\xE9t\xE9 100%s", std::nullopt, {}, {1, 2, 3}}}},
    {"other lines are ignored; blanks before a keyword are trimmed",
     "Reference \"x\" 1 <0 0 0> <0 0 0>\r\n"
     "reference\"x\" 1 <0 0 0> <0 0 0>\r\n"
     "npc_ref\t\"x\" 1 <0 0 0> <0 0 0>\r\n"
     "# reference \"x\" 1 <0 0 0> <0 0 0>\r\n"
     "\r\n"
     "   \treference \"kept\" 1 <0 0 0> <0 0 0>\r\n",
     "",
     {{1, "kept", std::nullopt, {}, {}}}},
    {"a zero byte ends a line, as in a C string",
     "reference \"a\" 1 <0 0 0> <1 2 3>\0\"junk\r\n"s,
     "",
     {{1, "a", std::nullopt, {}, {1, 2, 3}}}},
    {"a zero byte inside an id", "reference \"b\0c\" 1 <0 0 0> <4 5 6>\r\n"s,
     "get_quoted_string: no ending quote\n" + std::string(reference_error)},
    {"a CR that does not end a line stays in it",
     "reference \"a\rb\" 1 <0 0 0> <1 2 3>\r\r\n",
     "",
     {{1, "a\rb", std::nullopt, {}, {1, 2, 3}}}},
    {"string too short", "reference \"\r\n", "get_quoted_string: string to short or < 2 quotes\n" + std::string(reference_error)},
    {"no leading quote", "reference a\" 1 <0 0 0> <0 0 0>\r\n", "get_quoted_string: no leading quote\n" + std::string(reference_error)},
    {"no ending quote", "reference \"a 1 <0 0 0> <0 0 0>\r\n", "get_quoted_string: no ending quote\n" + std::string(reference_error)},
    {"two quotes together", "reference \"\" 1 <0 0 0> <0 0 0>\r\n",
     "get_quoted_string: null string (2 quotes togther)\n" + std::string(reference_error)},
    {"line ends after the scale (parse_float has no message)", "reference \"a\" 1\r\n", reference_error},
    {"no '<'", "reference \"a\" 1 0 0 0> <0 0 0>\r\n", "parse_3vector: no '<'\n" + std::string(reference_error)},
    {"blank after '<'", "reference \"a\" 1 < 0 0 0> <0 0 0>\r\n",
     "parse_3vector: first number too short or bad\n" + std::string(reference_error)},
    {"position triple of two numbers", "creature_ref \"a\" 1 <0 0 0> <0 0>\r\n",
     "parse_3vector: second number too short or bad\n" + std::string(reference_error)},
    {"third number missing", "npc_ref \"a\" 1 <0 0 > <0 0 0>\r\n",
     "parse_3vector: third number too short or bad\n" + std::string(reference_error)},
    {"door with an empty destination name", "tel_door_ref \"d\" 1 <0 0 0> <0 0 0> <0 0 0> <0 0 0> \"\"\r\n",
     "get_quoted_string: null string (2 quotes togther)\n" + std::string(door_error)},
    {"door line cut inside its destination name",
     "tel_door_ref \"d\" 1 <0 0 0> <0 0 0> <0 0 0> <0 0 0> \"" + std::string(250, 'R') + "\"\r\n",
     "get_quoted_string: no ending quote\n" + std::string(door_error)},
    {"id cut at 254 characters", long_id_line('"'), "get_quoted_string: no ending quote\n" + std::string(reference_error)},
    {"failure in the last pass, after persistent references",
     "npc_ref \"n\" 1 <0 0 0> <0 0 0>\r\nreference \"bad\r\n", "get_quoted_string: no ending quote\n" + failed_line("build_reference", 2)},
    {"the failed line counts every line before it: empty, ignored and over-long ones",
     "\n\r\n# a comment\n" + std::string(300, 'x') + "\nreference \"a\" 1 <0 0 0> <0 0 0>\ntel_door_ref \"d\" 1 <0 0 0>\n",
     "parse_3vector: no '<'\n" + failed_line("build_tel_ref", 6)},
};

TEST_F(Converter, InputTable)
{
    for (const InputCase& c : input_cases) {
        SCOPED_TRACE(c.name);
        // A cell.esp left by the case before could pass for the result of this one, so it is
        // removed, and the seed hold file is set back too.
        std::filesystem::remove(dir / "cell.esp");
        write_file(dir / "seedhold.dat", seed_hold_before);
        const Result r = convert(c.text);
        // Compared for successful cases as well, where nothing at all may be written to the error
        // stream.
        EXPECT_EQ(r.err, c.err);
        if (c.err.empty()) {
            ASSERT_EQ(r.status, 0);
            expect_references(only_cell(), c.refs);
            // A successful run stores the bytes for the next seed, while a failed one must leave
            // the old ones, which expect_nothing_written() checks.
            EXPECT_NE(read_file(dir / "seedhold.dat"), seed_hold_before);
        } else {
            EXPECT_EQ(r.status, 20);
            expect_nothing_written();
        }
    }
}

TEST_F(Converter, CommandLineAndFileFailures)
{
    write_file(dir / "cell.txt", north_marker);
    std::filesystem::create_directory(dir / "folder");
    // The link points at itself, so following it can never reach a file.
    std::filesystem::create_symlink("loop.esp", dir / "loop.esp");
    const std::string usage = "usage: ressly4 <in_text_file> <out_esp_file> \"cell name\"\n";
    // The first two cases have one argument too few and one too many, the next two an input that
    // cannot be opened, and the rest an output that cannot be created. The messages repeat the
    // name as it was given, without the temporary folder in front.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"ressly4", "cell.txt", "cell.esp"}, usage},
        {{"ressly4", "cell.txt", "cell.esp", "c", "d"}, usage},
        {{"ressly4", "missing.txt", "cell.esp", "c"}, "Error opening input file \"missing.txt\"\n"},
        {{"ressly4", "folder", "cell.esp", "c"}, "Error opening input file \"folder\"\n"},
        {{"ressly4", "cell.txt", "no/such/cell.esp", "c"}, "Error creating esp file \"no/such/cell.esp\"\n"},
        {{"ressly4", "cell.txt", "folder", "c"}, "Error creating esp file \"folder\"\n"},
        {{"ressly4", "cell.txt", "", "c"}, "Error creating esp file \"\"\n"},
        {{"ressly4", "cell.txt", "folder/", "c"}, "Error creating esp file \"folder/\"\n"},
        {{"ressly4", "cell.txt", "loop.esp", "c"}, "Error creating esp file \"loop.esp\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 20);
        EXPECT_EQ(r.out, ""); // refused before the run begins
        EXPECT_EQ(r.err, c.err);
        // The listing must be the same after each case, so none of them may leave a file for the
        // next, and the looping link has to survive too.
        EXPECT_EQ(test_support::file_names(dir.path()),
                  (std::vector<std::string>{"cell.txt", "folder", "loop.esp", "seedhold.dat"}));
        // The listing above does not look inside the folder, where a file could have been put by
        // the cases that name it as the output.
        EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
        EXPECT_EQ(read_file(dir / "seedhold.dat"), seed_hold_before);
    }
}

// A failed run leaves no cell esp file under the output name, so that the
// joiner cannot take an earlier one for this cell.
TEST_F(Converter, FailedRunRemovesAnEarlierCellFile)
{
    write_file(dir / "cell.esp", "earlier");
    // The line lacks its second triple, so the input can be opened and read but the reference
    // cannot be built. This is a failure after the run has begun, unlike the refusal below.
    const Result r = convert("reference \"a\" 1 <0 0 0>\r\n");
    EXPECT_EQ(r.status, 20);
    expect_nothing_written();

    // A run refused before it writes (its input cannot be read) leaves the
    // earlier file as it was.
    write_file(dir / "cell.esp", "earlier");
    const Result refused = run({"ressly4", "missing.txt", "cell.esp", "c"});
    EXPECT_EQ(refused.status, 20);
    EXPECT_EQ(read_file(dir / "cell.esp"), "earlier");
    // Removed by hand, because the refused run rightly left it and the last check expects a folder
    // without it.
    std::filesystem::remove(dir / "cell.esp");

    // Unless the output is the input itself.
    write_file(dir / "cell.txt", "reference \"a\" 1 <0 0 0>\r\n");
    // The output is written as ./cell.txt so that comparing the two names as strings would not
    // show that they are one file. Removing the earlier output here would destroy the user's
    // input.
    const Result same = run({"ressly4", "cell.txt", "./cell.txt", "c"});
    EXPECT_EQ(same.status, 20);
    EXPECT_EQ(read_file(dir / "cell.txt"), "reference \"a\" 1 <0 0 0>\r\n");
    expect_nothing_written();
}

// Output names: links are followed to the file they lead to, which is
// written under a temporary name and renamed into place.
TEST_F(Converter, OutputNamesAndLinks)
{
    namespace fs = std::filesystem;
    fs::create_directory(dir / "sub");
    // Fails for want of a second triple. The cases below use this string also as the mark of a run
    // that must fail.
    const std::string bad = "reference \"a\" 1 <0 0 0>\r\n";
    struct Case {
        const char* name;
        // A link's text is taken against the folder the link is in, so sub/link.esp with the text
        // good.esp leads to sub/good.esp. A file of that name stands in both folders, and a link
        // resolved from the wrong one would change the wrong file.
        std::vector<std::pair<std::string, std::string>> links; // link, link text
        std::string out_name;
        std::string real;  // the file that the run writes (removes, when it fails)
        std::string input; // bad or north_marker
    } cases[] = {
        {"a link", {{"link.esp", "good.esp"}}, "link.esp", "good.esp", north_marker},
        {"a link, failing run", {{"link.esp", "good.esp"}}, "link.esp", "good.esp", bad},
        {"a dangling link", {{"link.esp", "new.esp"}}, "link.esp", "new.esp", north_marker},
        {"a relative link in a folder", {{"sub/link.esp", "good.esp"}}, "sub/link.esp", "sub/good.esp", north_marker},
        {"an absolute link", {{"link.esp", (dir / "good.esp").string()}}, "link.esp", "good.esp", north_marker},
        {"a chain of links", {{"a.esp", "sub/b.esp"}, {"sub/b.esp", "../good.esp"}}, "a.esp", "good.esp", north_marker},
        {"a chain of links, failing run", {{"a.esp", "sub/b.esp"}, {"sub/b.esp", "../good.esp"}}, "a.esp", "good.esp", bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with both targets in place and with known contents, so a changed file
        // can be told from an untouched one.
        write_file(dir / "good.esp", "earlier");
        write_file(dir / "sub/good.esp", "earlier");
        for (const auto& [link, text] : c.links)
            fs::create_symlink(text, dir / link);
        write_file(dir / "cell.txt", c.input);
        const Result r = run({"ressly4", "cell.txt", c.out_name, "c"});
        // The links must still be links: a file renamed onto the link's own name would have
        // replaced the link and left its target as it was.
        for (const auto& [link, text] : c.links)
            EXPECT_TRUE(fs::is_symlink(dir / link));
        if (c.input == bad) {
            EXPECT_EQ(r.status, 20);
            // The failed run removes the file at the end of the links, while the links themselves
            // stay and now lead nowhere.
            EXPECT_FALSE(fs::exists(dir / c.real));
        } else {
            ASSERT_EQ(r.status, 0) << r.err;
            // With the one-character name "c" the size is 362 + 16 + 66 + 12 + 64 = 520, which is
            // 11 less than the 531 of the 12-character name.
            EXPECT_EQ(read_file(dir / c.real).size(), 520u);
            EXPECT_EQ(read_file(dir / c.out_name), read_file(dir / c.real));
        }
        // The file that is not the target must keep its contents, whether the run succeeded or
        // failed.
        for (const std::string other : {"good.esp", "sub/good.esp"}) {
            if (other != c.real) {
                EXPECT_EQ(read_file(dir / other), "earlier") << other;
            }
        }
        // fs::remove() takes away the link and not what it leads to. Without this the next case
        // could not create a link of the same name.
        for (const auto& [link, text] : c.links)
            fs::remove(dir / link);
        fs::remove(dir / "new.esp");
        // A failing case has removed good.esp, so it is written again before the listings are
        // compared. With new.esp gone as well, anything else in either folder is a leftover of the
        // run.
        write_file(dir / "good.esp", "earlier");
        write_file(dir / "seedhold.dat", seed_hold_before);
        EXPECT_EQ(test_support::file_names(dir.path()),
                  (std::vector<std::string>{"cell.txt", "good.esp", "seedhold.dat", "sub"}));
        EXPECT_EQ(test_support::file_names(dir / "sub"), (std::vector<std::string>{"good.esp"}));
    }
}

// A new cell esp file has the mode of any new file; one that replaces an
// earlier file keeps that file's mode.
TEST_F(Converter, OutputFileMode)
{
    // The umask belongs to the whole process. It is set here so that the expected modes do not
    // depend on who runs the test, and the old value is put back at the end.
    const mode_t mask = ::umask(022);
    write_file(dir / "cell.txt", north_marker);
    const auto mode = [&](const char* name) {
        struct stat st {};
        EXPECT_EQ(::stat((dir / name).c_str(), &st), 0);
        // Keeps the permission bits and drops the file type, which st_mode holds as well.
        return st.st_mode & 07777;
    };
    ASSERT_EQ(run({"ressly4", "cell.txt", "new.esp", "c"}).status, 0);
    // A new file asks for 0666, and the umask 022 takes the write bits of group and others away,
    // which leaves 0644.
    EXPECT_EQ(mode("new.esp"), 0644u);
    write_file(dir / "old.esp", "earlier");
    // 0664 has the group write bit, which the umask would clear in a new file. The mode can
    // therefore still be 0664 afterwards only if it was carried over from the earlier file.
    ASSERT_EQ(::chmod((dir / "old.esp").c_str(), 0664), 0);
    ASSERT_EQ(run({"ressly4", "cell.txt", "old.esp", "c"}).status, 0);
    EXPECT_EQ(mode("old.esp"), 0664u);
    ::umask(mask);
}

// A fifo or a device at the output name is refused without being opened: a
// fifo without a reader would hold the open for ever, and a device is no
// file that a later step could read.
TEST_F(Converter, OutputThatIsNotARegularFile)
{
    write_file(dir / "cell.txt", north_marker);
    // The fifo has no reader, so a converter that opened it for writing in the usual way would
    // hang here instead of failing a comparison.
    ASSERT_EQ(::mkfifo((dir / "fifo.esp").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/full", dir / "full.esp");
    // The device is given once through a link and once by its absolute name, which
    // ProgramEnv::path() leaves as it is.
    for (const std::string out : {"fifo.esp", "full.esp", "/dev/full"}) {
        SCOPED_TRACE(out);
        const Result r = run({"ressly4", "cell.txt", out, "c"});
        EXPECT_EQ(r.status, 20);
        EXPECT_EQ(r.err, "Error creating esp file \"" + out + "\": not a regular file\n");
        // The fifo and the link must still be there: a refused output is not removed, unlike the
        // earlier file of a failed run.
        EXPECT_EQ(test_support::file_names(dir.path()),
                  (std::vector<std::string>{"cell.txt", "fifo.esp", "full.esp", "seedhold.dat"}));
        EXPECT_EQ(read_file(dir / "seedhold.dat"), seed_hold_before);
    }
}

// A cell text file that is not a regular file would never end (a link to
// /dev/zero) or never open (a fifo without a writer): it is refused before
// anything is written or drawn.
TEST_F(Converter, InputThatIsNotARegularFile)
{
    // The link and the fifo are put in a folder of their own, so the listing below stays at two
    // names and an output file would show at once.
    std::filesystem::create_directory(dir / "dev");
    std::filesystem::create_symlink("/dev/zero", dir / "dev/zero.txt");
    ASSERT_EQ(::mkfifo((dir / "dev/fifo.txt").c_str(), 0600), 0);
    for (const std::string input : {"dev/zero.txt", "dev/fifo.txt", "/dev/null"}) {
        SCOPED_TRACE(input);
        const Result r = run({"ressly4", input, "cell.esp", "c"});
        EXPECT_EQ(r.status, 20);
        // The seed line is missing because the refusal comes before the seed is mixed, and for the
        // same reason the seed hold file keeps its bytes.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Error opening input file \"" + input + "\": not a regular file\n");
        EXPECT_EQ(test_support::file_names(dir.path()), (std::vector<std::string>{"dev", "seedhold.dat"}));
        EXPECT_EQ(read_file(dir / "seedhold.dat"), seed_hold_before);
    }
}

// /proc/self/mem counts as a regular file, so it gets past the check on the file type and can be
// opened. That leaves the read itself to fail, which gives a message of its own.
TEST_F(Converter, InputReadError)
{
    // Reading this file's first byte fails with an I/O error.
    const Result r = run({"ressly4", "/proc/self/mem", "cell.esp", "c"});
    EXPECT_EQ(r.status, 20);
    EXPECT_EQ(r.err, "error reading input file \"/proc/self/mem\"\n");
    // This test writes no cell.txt, so the seed hold file is the one name that may be there.
    EXPECT_EQ(test_support::file_names(dir.path()), std::vector<std::string>{"seedhold.dat"});
    EXPECT_EQ(read_file(dir / "seedhold.dat"), seed_hold_before);
}

// A seed hold file that is too short gives a warning and one that is missing gives none, but both
// count as the value 0. The seed is then the clock value alone, 0x5F000000, and either way the run
// writes a complete file for the next one.
TEST_F(Converter, SeedHoldFileWarningsKeepTheRunGoing)
{
    write_file(dir / "seedhold.dat", "\x01\x02");
    const Result r = convert(north_marker);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "warning: error reading seed hold file\n");
    EXPECT_EQ(r.out, "mixed random seed is: " + std::to_string(0x5F000000u) + "\n");
    EXPECT_EQ(read_file(dir / "seedhold.dat"), expected_lighting(0x5F000000u).seed_hold_file);

    std::filesystem::remove(dir / "seedhold.dat");
    const Result missing = convert(north_marker);
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.err, "");
    EXPECT_EQ(read_file(dir / "seedhold.dat"), expected_lighting(0x5F000000u).seed_hold_file);
}

// A seed hold file that is not a regular file is neither read nor written,
// nor removed, and the cell is converted: a fifo without a reader does not
// hold the run, and a reader gets nothing.
TEST_F(Converter, SeedHoldFileThatIsNoRegularFileIsNeitherReadNorWritten)
{
    const std::string warnings = "warning: error reading seed hold file\nwarning: error creating seed hold file\n";
    // The esp file of the seed hold value 0, as from a missing file.
    std::filesystem::remove(dir / "seedhold.dat");
    // With no seed hold file the cell is made from the clock alone. Its bytes are kept as the
    // measure for both cases below, which must end up with the same seed.
    ASSERT_EQ(convert(north_marker).status, 0);
    const std::string esp_of_zero = read_file(dir / "cell.esp");
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link to /dev/zero" : "a fifo whose reader comes");
        std::filesystem::remove(dir / "seedhold.dat");
        // Filled in the fifo case alone. It is declared outside the if so that the reader lives
        // until the run is over.
        std::optional<platform_testing::ReadFifo> fifo;
        if (link)
            std::filesystem::create_symlink("/dev/zero", dir / "seedhold.dat");
        else
            fifo.emplace((dir / "seedhold.dat").string());
        const Result r = convert(north_marker);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, warnings);
        EXPECT_EQ(r.out, "mixed random seed is: " + std::to_string(0x5F000000u) + "\n");
        // Equal bytes show that nothing read from /dev/zero or the fifo had a part in the seed.
        EXPECT_EQ(read_file(dir / "cell.esp"), esp_of_zero);
        // symlink_status() looks at the link itself; status() would follow it and report on
        // /dev/zero.
        const std::filesystem::file_status status = std::filesystem::symlink_status(dir / "seedhold.dat");
        if (link) {
            EXPECT_TRUE(std::filesystem::is_symlink(status));
        } else {
            EXPECT_EQ(status.type(), std::filesystem::file_type::fifo);
            EXPECT_EQ(fifo->finish(), "");
        }
    }
}

// Reading stops at the first character that cannot belong to a decimal number, and a text without
// a leading number gives 0. An exponent without digits is left out, so 1e+ is 1. Values too large
// become FLT_MAX with their sign, and 1e-999 becomes 0. 16777217 is 2^24 + 1, which a float cannot
// hold, and is rounded to 16777216.
TEST(DecimalToFloat, ReadsTheLongestDecimalPrefix)
{
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"1", 1}, {"1.0", 1}, {" +1.5", 1.5f}, {"-2.5e1", -25}, {".5", 0.5f}, {"5.", 5}, {"0.7x", 0.7f},
        {"1e", 1}, {"1e+", 1}, {"2E-1", 0.2f}, {".", 0}, {"e5", 0}, {"-", 0}, {"", 0},
        {"nan", 0}, {"inf", 0}, {"-infinity", 0}, {"0x10", 0}, {"1e999", FLT_MAX}, {"-1e999", -FLT_MAX},
        {"1e-999", 0}, {"16777217", 16777216.0f}, {"-123456789012345", -123456789012345.0f},
        {"1234567890123456789", 1234567890123456789.0f}, {"007", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plugin::decimal_to_float(c.text), c.value) << '"' << c.text << '"';
    // -0 and 0 compare as equal, so the sign has to be asked for by itself.
    EXPECT_TRUE(std::signbit(plugin::decimal_to_float("-0")));
    EXPECT_FALSE(std::signbit(plugin::decimal_to_float("0")));
}

} // namespace

// A triple cuts its field off the front: the numbers, what is left of the
// line (its blanks at the end trimmed, as every field after the first
// number is) and the message of a triple it refuses.
TEST(Parse3Vector, NumbersAndTheRestOfTheLine)
{
    // Fields are cut at spaces and then read as far as they are numbers, so 1>2 counts as 1 and
    // "<1>2 3 4>" gives 1, 3, 4. Several spaces count as one, but a tab does not divide: "<1\t2
    // 3>" fails at its second number. A space right after '<' is refused, while one before '>' is
    // accepted.
    const struct {
        std::string text;
        plugin::Triple vec;
        std::string rest;
        std::string err;
    } cases[] = {
        {"<1 2 3> <4 5 6>", {1, 2, 3}, " <4 5 6>", ""},
        {"<-123456789 0 -0>x", {-123456789, 0, 0}, "x", ""},
        {"<1 2 3>  \t", {1, 2, 3}, "", ""},
        {"<1 2 3> \"a\"\xA0\xFF", {1, 2, 3}, " \"a\"", ""},
        {"<1234567890 -2147483648 9999999999>", {1234567890, INT_MIN, INT_MAX}, "", ""},
        {"<+5 007 1x>", {5, 7, 1}, "", ""},
        {"<1  2   3>", {1, 2, 3}, "", ""},
        {"<1 2 3 >", {1, 2, 3}, "", ""},
        {"<1>2 3 4>", {1, 3, 4}, "", ""},
        {"<1\t2 3>", {}, "", "parse_3vector: second number too short or bad\n"},
        {"<1 2 3", {}, "", "parse_3vector: third number too short or bad\n"},
        {"<1 2 >", {}, "", "parse_3vector: third number too short or bad\n"},
        {"< 1 2 3>", {}, "", "parse_3vector: first number too short or bad\n"},
        {"1 2 3>", {}, "", "parse_3vector: no '<'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MemStream err;
        // A view into c.text, which parse_3vector() moves forward past the triple. The text itself
        // is not changed and outlives the view.
        std::string_view s = c.text;
        plugin::Triple vec;
        const int status = plugin::parse_3vector(s, vec, err.get());
        EXPECT_EQ(err.text(), c.err);
        EXPECT_EQ(status, c.err.empty() ? 0 : 20);
        // The numbers and the rest are compared only after a success; for a refused triple the
        // test looks at the message and the status alone.
        if (c.err.empty()) {
            // The numbers are compared as vectors, so a failure prints all three of them side by
            // side.
            EXPECT_EQ(std::vector<int>({vec.x, vec.y, vec.z}), std::vector<int>({c.vec.x, c.vec.y, c.vec.z}));
            EXPECT_EQ(s, c.rest);
        }
    }
}
