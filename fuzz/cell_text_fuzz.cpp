// The converter over a cell text file: an accepted file gives a cell esp
// file that the project's esp reader takes (one header naming
// Morrowind.esm, one cell of the given name, references numbered in file
// order, NAM0 counting the references after it) and a new seed hold value;
// a refused one leaves no esp file, no temporary file and the seed hold
// file as it was. Every run leaves the process's open descriptors as it
// found them, as batchrun, which runs the converter lines inside itself,
// needs.
#include "fuzz_support.h"

#include "plugin/converter.h"
#include "plugin/esp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto& dir = fuzz::scratch();
    const std::string hold = "\x01\x02\x03\x04";
    fuzz::write_file(dir / "cell.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::write_file(dir / "seedhold.dat", hold);
    const auto before = fuzz::snapshot(dir);

    plugin::ProgramEnv env;
    env.dir = dir;
    env.clock = [] { return fuzz::fixed_clock; };
    env.out = fuzz::null_stream();
    env.err = fuzz::null_stream();
    const std::string cell_name = "Fuzz, (0, 0)";
    const std::size_t descriptors = fuzz::open_descriptors();
    const int status = plugin::ressly4_main({"ressly4", "cell.txt", "cell.esp", cell_name}, env);
    FUZZ_CHECK(fuzz::open_descriptors() == descriptors);

    if (status != 0) {
        FUZZ_CHECK(status == 20);
        FUZZ_CHECK(fuzz::snapshot(dir) == before);
        return 0;
    }
    auto after = fuzz::snapshot(dir);
    FUZZ_CHECK(after.size() == 3 && after.count("cell.esp") == 1);
    FUZZ_CHECK(after["cell.txt"] == before.at("cell.txt"));
    FUZZ_CHECK(after["seedhold.dat"].size() == 4);
    try {
        const plugin::EspContents esp = plugin::read_esp_contents(dir / "cell.esp");
        FUZZ_CHECK(esp.header.masters == std::vector<std::string>{"Morrowind.esm"});
        FUZZ_CHECK(esp.cells.size() == 1 && esp.other_records.empty());
        const plugin::CellRecord& cell = esp.cells.front();
        FUZZ_CHECK(cell.name == cell_name);
        FUZZ_CHECK(cell.nam0.has_value());
        std::int32_t index = 0;
        std::int32_t temporary = 0;
        for (const plugin::CellReference& ref : cell.references) {
            FUZZ_CHECK(ref.index == ++index);
            FUZZ_CHECK(!ref.object_id.empty());
            FUZZ_CHECK(!ref.destination_cell || ref.destination);
            FUZZ_CHECK(!ref.destination || ref.persistent); // doors stand before NAM0
            if (!ref.persistent)
                ++temporary;
        }
        FUZZ_CHECK(*cell.nam0 == temporary);
    } catch (const plugin::EspReadError& e) {
        std::fprintf(stderr, "cell esp file not well formed: %s\n", e.what());
        std::abort();
    }
    return 0;
}
