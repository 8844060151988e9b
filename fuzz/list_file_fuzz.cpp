// The joiner over a list file and the esp files it names. An input is the
// list file, then up to eight esp files "0.esp" to "7.esp", each part
// after a line "--esp--". An accepted list gives an output esp file that
// begins with the joiner's own header (naming morrowind.esm) and then holds,
// in list order, every byte after the header record of each listed file; a
// refused one leaves no output file. The inputs are never changed.
#include "fuzz_support.h"

#include "common/text.h"
#include "plugin/esp_reader.h"
#include "plugin/joiner.h"

namespace {

// What the joiner copies of an esp file: everything after its first record
// (tag, size, flags and the size's bytes).
std::string after_header(const std::string& bytes)
{
    FUZZ_CHECK(bytes.size() >= 8 && bytes.compare(0, 4, "TES3") == 0);
    const std::uint64_t end = std::uint64_t(fuzz::le32(bytes, 4)) + 16;
    return end >= bytes.size() ? std::string() : bytes.substr(static_cast<std::size_t>(end));
}

// The names of the list file, read as the joiner reads its lines.
std::vector<std::string> list_names(const std::filesystem::path& list)
{
    std::vector<std::string> names;
    std::FILE* f = std::fopen(list.c_str(), "rb");
    FUZZ_CHECK(f != nullptr);
    common::LineReader reader(f, 254);
    std::string name;
    while (reader.read_line(name) == common::LineReader::Status::line)
        names.push_back(name);
    std::fclose(f);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> parts = fuzz::split(input, "\n--esp--\n", 9);
    // Names stay inside the scratch folder: no folder part, no absolute name.
    if (parts[0].find('/') != std::string_view::npos)
        return 0;
    const auto& dir = fuzz::scratch();
    fuzz::write_file(dir / "list.txt", parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i)
        fuzz::write_file(dir / (std::to_string(i - 1) + ".esp"), parts[i]);
    const auto before = fuzz::snapshot(dir);

    plugin::ProgramEnv env;
    env.dir = dir;
    env.out = fuzz::null_stream();
    env.err = fuzz::null_stream();
    const std::size_t descriptors = fuzz::open_descriptors();
    const int status = plugin::mendle_main({"mendle", "list.txt", "out.esp"}, env);
    FUZZ_CHECK(fuzz::open_descriptors() == descriptors);

    auto after = fuzz::snapshot(dir);
    if (status != 0) {
        FUZZ_CHECK(status == 20);
        FUZZ_CHECK(after == before);
        return 0;
    }
    const std::string out = after["out.esp"];
    after.erase("out.esp");
    FUZZ_CHECK(after == before);

    // The header record on its own is one the esp reader takes.
    FUZZ_CHECK(out.size() >= 16 && out.compare(0, 4, "TES3") == 0);
    const std::size_t header_end = std::size_t(fuzz::le32(out, 4)) + 16;
    FUZZ_CHECK(header_end <= out.size());
    fuzz::write_file(dir / "header.esp", out.substr(0, header_end));
    try {
        const plugin::EspContents header = plugin::read_esp_contents(dir / "header.esp");
        FUZZ_CHECK(header.header.masters == std::vector<std::string>{"morrowind.esm"});
        FUZZ_CHECK(header.cells.empty() && header.other_records.empty());
    } catch (const plugin::EspReadError& e) {
        std::fprintf(stderr, "joiner header not well formed: %s\n", e.what());
        std::abort();
    }

    std::string expected;
    for (const std::string& name : list_names(dir / "list.txt")) {
        const auto listed = before.find(name);
        FUZZ_CHECK(!name.empty() && name.back() != '/' && listed != before.end()); // files only
        expected += after_header(listed->second);
    }
    FUZZ_CHECK(out.compare(header_end, std::string::npos, expected) == 0);
    return 0;
}
