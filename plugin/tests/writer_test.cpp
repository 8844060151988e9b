/*
 * Checks the bytes that EspWriter produces and the status it returns, 0 for success and 20 for
 * failure. Values written outside a record go straight to the target; between begin_record and
 * end_record they are held back, because the size in the record head is known only at the end. The
 * tests follow this from single values through subrecords and records to a whole header and cell,
 * then repeat it with a string as target and with a device that refuses every write.
 */
#include "plugin/esp_records.h"
#include "plugin/esp_writer.h"

#include "esp_bytes.h"
#include "test_support.h"

#include <cstdio>

using namespace esp_bytes;

namespace {

// mem must stay declared before the writer: members are initialised in that order, and the writer
// takes its FILE from mem.
struct Stream {
    test_support::MemStream mem;
    plugin::EspWriter w{mem.get()};
};

TEST(EspWriter, HeaderRecordsOfBothProgramsDifferInOneByte)
{
    Stream a, b;
    ASSERT_EQ(plugin::write_header_record(a.w, plugin::converter_master_file_name), 0);
    ASSERT_EQ(plugin::write_header_record(b.w, plugin::joiner_master_file_name), 0);
    const std::string ra = a.mem.text(), rb = b.mem.text();
    // The sizes are asserted first so that the loop below can index both strings by the same i.
    ASSERT_EQ(ra.size(), 362u);
    ASSERT_EQ(rb.size(), 362u);
    EXPECT_EQ(ra, header_record("Morrowind.esm"));
    // The size field leaves out the 16-byte head: 362 - 16 = 346.
    EXPECT_EQ(ra.substr(4, 4), le32(346));
    // Offset 24 is the first payload byte of HEDR, after two heads of 16 and 8. The bytes are the
    // float 1.2, 0x3f99999a, lowest byte first.
    EXPECT_EQ(ra.substr(24, 4), "\x9a\x99\x99\x3f");
    int differ = 0;
    for (std::size_t i = 0; i < ra.size(); ++i)
        differ += ra[i] != rb[i];
    EXPECT_EQ(differ, 1);
    EXPECT_EQ(rb[332], 'm');
}

TEST(EspWriter, LittleEndianValuesAndStrings)
{
    Stream s;
    EXPECT_EQ(s.w.write_intel_long(-2), 0);
    EXPECT_EQ(s.w.write_intel_long(0x01020304), 0);
    EXPECT_EQ(s.w.write_intel_float(1.5f), 0);
    EXPECT_EQ(s.w.write_nulls(0), 0);
    EXPECT_EQ(s.w.write_nulls(2), 0);
    EXPECT_EQ(s.w.write_string_subrecord("NAME", "a%sb"), 0);
    // The length 27 is given because the text holds NUL bytes: 4 + 4 + 4 + 0 + 2 for the values,
    // then 8 + 5 for the subrecord. The literal is split before "a%sb" since the a would otherwise
    // be read as part of the hex escape.
    EXPECT_EQ(s.mem.text(), std::string("\xfe\xff\xff\xff\x04\x03\x02\x01\x00\x00\xc0\x3f\x00\x00NAME\x05\x00\x00\x00" "a%sb\x00", 27));
}

// Each subrecord helper writes its head with the size of what follows it.
TEST(EspWriter, SubrecordsCarryTheirOwnSizes)
{
    // An empty payload still gets its 8-byte head, with size 0, while an empty string has size 1
    // for its NUL.
    const struct {
        const char* name;
        int (*write)(plugin::EspWriter&);
        std::string bytes;
    } cases[] = {
        {"payload of every field kind",
         [](plugin::EspWriter& w) {
             return w.write_subrecord("DATA", plugin::Payload().byte(1).nulls(3).intel_long(-2).intel_float(1.5f));
         },
         sub("DATA", std::string("\x01\0\0\0", 4) + le32(0xfffffffe) + f32(1.5f))},
        {"empty payload", [](plugin::EspWriter& w) { return w.write_subrecord("INTV", plugin::Payload()); },
         sub("INTV", "")},
        {"long", [](plugin::EspWriter& w) { return w.write_long_subrecord("FRMR", 7); }, sub("FRMR", le32(7))},
        {"float", [](plugin::EspWriter& w) { return w.write_float_subrecord("XSCL", 0.5f); }, sub("XSCL", f32(0.5f))},
        {"string with a format in it", [](plugin::EspWriter& w) { return w.write_string_subrecord("NAME", "a%sb"); },
         sub("NAME", zstring("a%sb"))},
        {"empty string", [](plugin::EspWriter& w) { return w.write_string_subrecord("DNAM", ""); },
         sub("DNAM", zstring(""))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s;
        EXPECT_EQ(c.write(s.w), 0);
        EXPECT_EQ(s.mem.text(), c.bytes);
    }
}

// A record's size is filled in when it ends, and the record reaches the
// stream in one piece only then.
TEST(EspWriter, RecordSizeIsPatchedWhenTheRecordEnds)
{
    Stream s;
    EXPECT_EQ(s.w.write_tag("TES3"), 0);
    ASSERT_EQ(s.w.begin_record("CELL"), 0);
    EXPECT_EQ(s.w.begin_record("CELL"), 20); // records do not nest
    EXPECT_EQ(s.w.write_string_subrecord("NAME", "c"), 0);
    EXPECT_EQ(s.w.write_long_subrecord("NAM0", 3), 0);
    EXPECT_EQ(s.w.write_nulls(2), 0);
    EXPECT_EQ(s.mem.text(), "TES3");
    ASSERT_EQ(s.w.end_record(), 0);
    const std::string body = sub("NAME", zstring("c")) + sub("NAM0", le32(3)) + zeros(2);
    // The body is 10 + 12 + 2 = 24 bytes, and the size counts neither the head nor the loose tag
    // before it. The refused begin_record has left no trace in the open record.
    EXPECT_EQ(s.mem.text(), "TES3" + ("CELL" + le32(static_cast<std::uint32_t>(body.size())) + zeros(8) + body));
    EXPECT_EQ(s.w.end_record(), 20); // none open

    // An empty record, and a second record after the first.
    ASSERT_EQ(s.w.begin_record("TES3"), 0);
    ASSERT_EQ(s.w.end_record(), 0);
    EXPECT_EQ(s.mem.text().substr(4 + 16 + body.size()), "TES3" + le32(0) + zeros(8));
}

// A writer into memory gives the bytes a writer into a stream gives: the
// records' sizes are patched in place.
TEST(EspWriter, WriterIntoMemoryGivesTheSameBytes)
{
    const auto write = [](plugin::EspWriter& w) {
        plugin::CellLighting light;
        light.fog_density = 1.5f;
        const plugin::Reference ref{"in_de_shelf_01", 0.5f, {0, 0, 90}, {1, -2, 3}};
        EXPECT_EQ(plugin::write_header_record(w, plugin::converter_master_file_name), 0);
        EXPECT_EQ(w.write_tag("CELL"), 0); // a loose tag between records
        // Leaves its CELL record open so that write_reference can add to it; the first end_record
        // below closes it and the second finds none.
        EXPECT_EQ(plugin::write_cell_opening(w, "Ruin, (0, 0)", light), 0);
        EXPECT_EQ(plugin::write_reference(w, 1, ref), 0);
        EXPECT_EQ(w.end_record(), 0);
        EXPECT_EQ(w.end_record(), 20);
    };
    Stream s;
    write(s.w);
    std::string memory;
    plugin::EspWriter m(memory);
    write(m);
    EXPECT_EQ(memory, s.mem.text());
    EXPECT_EQ(memory.substr(0, plugin::header_record_length), header_record("Morrowind.esm"));
    // The size field of the cell lies after the header, the loose tag and the CELL tag, at 362 + 4
    // + 4 = 370. Patching must therefore count from the start of the record, not of the string.
    EXPECT_EQ(memory.substr(plugin::header_record_length + 4 + 4, 4),
              le32(static_cast<std::uint32_t>(memory.size() - plugin::header_record_length - 4 - 16)));
}

// A write that fails is reported by the routine that makes it: at once
// outside a record, when the record ends inside one.
TEST(EspWriter, FailedWritesReturn20)
{
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    // Without buffering each write reaches the device and fails at once; a buffered stream would
    // accept these few bytes and report the error only when flushed.
    std::setvbuf(full, nullptr, _IONBF, 0);
    plugin::EspWriter w(full);
    EXPECT_EQ(w.write_intel_long(1), 20);
    EXPECT_EQ(w.write_intel_float(1), 20);
    EXPECT_EQ(w.write_nulls(3), 20);
    EXPECT_EQ(w.write_tag("CELL"), 20);
    EXPECT_EQ(w.write_subrecord("DATA", plugin::Payload().intel_long(1)), 20);
    EXPECT_EQ(w.write_long_subrecord("FRMR", 1), 20);
    EXPECT_EQ(w.write_float_subrecord("XSCL", 2), 20);
    EXPECT_EQ(w.write_string_subrecord("NAME", "x"), 20);
    EXPECT_EQ(plugin::write_header_record(w, plugin::converter_master_file_name), 20);
    plugin::CellLighting light;
    // Returns 0 although the device is full, since the open record is still held in memory.
    ASSERT_EQ(plugin::write_cell_opening(w, "c", light), 0);
    plugin::Reference ref{"a", 2, {}, {}};
    ASSERT_EQ(plugin::write_reference(w, 1, ref), 0);
    EXPECT_EQ(w.end_record(), 20);
    // The failed record is gone: the next one starts afresh.
    ASSERT_EQ(w.begin_record("CELL"), 0);
    // Even an empty record has a 16-byte head to write, so this fails too.
    EXPECT_EQ(w.end_record(), 20);
    std::fclose(full);
}

} // namespace
