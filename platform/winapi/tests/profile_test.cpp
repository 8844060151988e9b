/*
 * Checks how ProfileFile reads an ini file and how it changes one. The reading tests compare
 * values, defaults and section names. The writing tests make their changes, call flush and compare
 * the whole file byte by byte, so that a change to a neighbouring line would show as well.
 */
#include "winapi/profile.h"

#include "test_dir.h"

#include <gtest/gtest.h>

using winapi::ProfileFile;

TEST(ProfileFile, FindsSectionsAndKeysWithoutRegardToCase)
{
    TestDir t;
    // Mixes LF and CR LF, has blanks around one "=" and quotes around one value; the reads below
    // expect all of these gone from the values.
    const auto p = t.write("q.ini", "[Settings]\nFlagT = 1\r\nDefaultDir=/tmp/out/\n\n[Daedric ruins]\nprogram=vorrin4\n"
                                   "inifile=\"vorrin.ini\"\n[daedric RUINS]\nprogram=other\n");
    ProfileFile f(p);
    EXPECT_TRUE(f.read_bool("settings", "flagt", false));
    EXPECT_EQ(f.read_string("SETTINGS", "defaultdir", "x"), "/tmp/out/");
    EXPECT_EQ(f.read_string("daedric ruins", "PROGRAM", ""), "vorrin4"); // first section of the name
    EXPECT_EQ(f.read_string("Daedric ruins", "inifile", ""), "vorrin.ini");
    EXPECT_EQ(f.read_string("Daedric ruins", "missing", "dflt"), "dflt");
    EXPECT_EQ(f.read_string("nowhere", "program", "dflt"), "dflt");
    // A repeated section is listed once, in the spelling of its first header.
    EXPECT_EQ(f.section_names(), (std::vector<std::string>{"Settings", "Daedric ruins"}));
}

TEST(ProfileFile, ReadsNumbersAndBooleansOrTheDefault)
{
    const struct {
        const char* value;
        int number;
        bool flag;
    } cases[] = {
        {"1", 1, true},     {"0", 0, false},      {"-3", -3, true},     {" 12 ", 12, true},
        {"+5", 5, true},    {"2", 2, true},       {"abc", 77, true},    {"1x", 77, true},
        {"", 77, true},     {"99999999999", 77, true}, {"1.5", 77, true}, {"-", 77, true},
    };
    TestDir t;
    for (const auto& c : cases) {
        const auto p = t.write("n.ini", std::string("[s]\nk=") + c.value + "\n");
        ProfileFile f(p);
        // The whole value has to be a number that fits an int. "1x" and "1.5" are not cut to 1,
        // and "99999999999" is too large, so all three give the default 77.
        EXPECT_EQ(f.read_integer("s", "k", 77), c.number) << "value \"" << c.value << "\"";
        // Any number but 0 is true, also -3. Text that is no number gives the default, true here,
        // so "0" is the only case with false.
        EXPECT_EQ(f.read_bool("s", "k", true), c.flag) << "value \"" << c.value << "\"";
    }
}

TEST(ProfileFile, WritesChangeOnlyTheirLinesAndUseCrLf)
{
    TestDir t;
    const auto p = t.write("q.ini", "; kept comment\n[Settings]\nflagT=0\nother = x\n\n[Style]\nprogram=a\n");
    ProfileFile f(p);
    f.write_bool("settings", "flagT", true);        // in place
    f.write_integer("SETTINGS", "NumberOfCells", 4); // new key after the last entry
    f.write_string("New one", "program", "b");       // new section at the end
    ASSERT_TRUE(f.flush());
    // The new key goes before the blank line that ends the section, not after it. Untouched lines
    // keep their text, as in "other = x", but get CR LF too.
    EXPECT_EQ(TestDir::read(p), "; kept comment\r\n[Settings]\r\nflagT=1\r\nother = x\r\nNumberOfCells=4\r\n\r\n"
                                "[Style]\r\nprogram=a\r\n[New one]\r\nprogram=b\r\n");
}

TEST(ProfileFile, EraseSectionRemovesHeaderAndBodyOnly)
{
    TestDir t;
    const auto p = t.write("q.ini", "[a]\nk=1\n\n[B]\nprogram=x\ninifile=y\nextra=z\n[c]\nk=3\n");
    ProfileFile f(p);
    f.erase_section("b");
    // Erasing an unknown section changes nothing and is no error.
    f.erase_section("not there");
    ASSERT_TRUE(f.flush());
    // The blank line before [B] belongs to the body of [a] and therefore stays.
    EXPECT_EQ(TestDir::read(p), "[a]\r\nk=1\r\n\r\n[c]\r\nk=3\r\n");
}

TEST(ProfileFile, MissingFileReadsEmptyAndIsCreatedByAWrite)
{
    TestDir t;
    ProfileFile f(t / "none.ini");
    EXPECT_TRUE(f.section_names().empty());
    EXPECT_EQ(f.read_integer("settings", "NumberOfCells", 1), 1);
    EXPECT_TRUE(f.flush()); // nothing changed: nothing written
    EXPECT_FALSE(std::filesystem::exists(t / "none.ini"));
    f.write_string("settings", "DefaultDir", "/x/");
    ASSERT_TRUE(f.flush());
    EXPECT_EQ(TestDir::read(t / "none.ini"), "[settings]\r\nDefaultDir=/x/\r\n");
}

TEST(ProfileFile, FailedFlushReportsAndLeavesNoFile)
{
    TestDir t;
    ProfileFile f(t / "no/such/folder/q.ini");
    f.write_bool("settings", "flagT", true);
    EXPECT_FALSE(f.flush());
    // Not even the first missing folder of the path may be created.
    EXPECT_FALSE(std::filesystem::exists(t / "no"));
}
