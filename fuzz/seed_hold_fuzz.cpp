// The seed hold file: four bytes or more give their first four, least
// significant first, without a warning; fewer give 0 with the one warning.
// A value written reads back as itself from exactly four bytes.
#include "fuzz_support.h"

#include "common/seed_hold.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto& dir = fuzz::scratch();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto file = dir / common::seed_file_name;
    fuzz::write_file(file, bytes);

    std::string warnings;
    const common::Warn warn = [&warnings](const char* message) { warnings += message; };
    const std::uint32_t value = common::read_seed_hold(file, warn);
    if (size >= 4) {
        FUZZ_CHECK(value == fuzz::le32(bytes, 0));
        FUZZ_CHECK(warnings.empty());
    } else {
        FUZZ_CHECK(value == 0);
        FUZZ_CHECK(warnings == "warning: error reading seed hold file\n");
    }
    FUZZ_CHECK(fuzz::read_file(file) == bytes); // reading changes nothing

    const std::uint32_t next = value ^ 0x9e3779b9u;
    common::write_seed_hold(file, next, warn);
    const std::string written = fuzz::read_file(file);
    FUZZ_CHECK(written.size() == 4 && fuzz::le32(written, 0) == next);
    warnings.clear();
    FUZZ_CHECK(common::read_seed_hold(file, warn) == next && warnings.empty());
    FUZZ_CHECK(fuzz::snapshot(dir).size() == 1); // no temporary file left
    return 0;
}
