#include "plugin/esp_records.h"
#include "plugin/esp_writer.h"

#include "esp_bytes.h"
#include "test_support.h"

#include <cstdio>

using namespace esp_bytes;

namespace {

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
    ASSERT_EQ(ra.size(), 362u);
    ASSERT_EQ(rb.size(), 362u);
    EXPECT_EQ(ra, header_record("Morrowind.esm"));
    EXPECT_EQ(ra.substr(4, 4), le32(346));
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
    EXPECT_EQ(s.mem.text(), std::string("\xfe\xff\xff\xff\x04\x03\x02\x01\x00\x00\xc0\x3f\x00\x00NAME\x05\x00\x00\x00" "a%sb\x00", 27));
}

TEST(EspWriter, FailedWritesReturn20)
{
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    std::setvbuf(full, nullptr, _IONBF, 0);
    plugin::EspWriter w(full);
    EXPECT_EQ(w.write_intel_long(1), 20);
    EXPECT_EQ(w.write_intel_float(1), 20);
    EXPECT_EQ(w.write_nulls(3), 20);
    EXPECT_EQ(w.write_string_subrecord("NAME", "x"), 20);
    EXPECT_EQ(plugin::write_header_record(w, plugin::converter_master_file_name), 20);
    plugin::CellLighting light;
    long for_rewrite = 0;
    EXPECT_EQ(plugin::write_cell_opening(w, "c", light, for_rewrite), 20);
    plugin::Reference ref{"a", 2, {}, {}};
    EXPECT_EQ(plugin::write_reference(w, 1, ref), 20);
    std::fclose(full);
}

} // namespace
