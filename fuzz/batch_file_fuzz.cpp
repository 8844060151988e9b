// batchrun over a batch file, with the program start stubbed: the stub
// records each start and fails a program given the word "fail". The run
// starts in the scratch folder, which holds a folder "sub", two files and
// the two programs in "bin" (the search path).
//
// Checked: the status is 0 exactly when no message was written and every
// started program succeeded; a started program is named as its line names
// it, found in "bin" when its name has no slash, and gets words free of
// double quotes and zero bytes; the batch run never writes or creates a
// file, it only removes files of the folders it was in.
#include "fuzz_support.h"

#include "batchrun/batchrun.h"

#include <cstring>

namespace {

struct Start {
    std::string program;
    std::vector<std::string> words;
    bool ok;
};

// The input without its double quotes: what cd and del lines see.
std::string without_quotes(std::string_view s)
{
    std::string out;
    for (char c : s)
        if (c != '"')
            out += c;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view batch(reinterpret_cast<const char*>(data), size);
    // cd and del stay inside the scratch folder: no folder part, no "..".
    if (batch.find('/') != std::string_view::npos || without_quotes(batch).find("..") != std::string::npos)
        return 0;
    const auto& dir = fuzz::scratch();
    std::filesystem::create_directories(dir / "sub");
    std::filesystem::create_directories(dir / "bin");
    for (const char* program : {"ressly4", "mendle"}) {
        fuzz::write_file(dir / "bin" / program, "");
        std::filesystem::permissions(dir / "bin" / program, std::filesystem::perms::owner_all);
    }
    fuzz::write_file(dir / "a.txt", "a");
    fuzz::write_file(dir / "sub" / "b.esp", "b");
    fuzz::write_file(dir / "run.bat", batch);
    const auto before = fuzz::snapshot(dir);

    std::vector<Start> starts;
    char* messages = nullptr;
    std::size_t messages_size = 0;
    std::FILE* err = ::open_memstream(&messages, &messages_size);
    batchrun::Options options;
    options.start_dir = dir.string();
    options.search_path = {(dir / "bin").string()};
    options.err = err;
    options.start_program = [&starts](const std::string& program, const std::vector<std::string>& words, int,
                                      const struct stat*) {
        bool ok = true;
        for (const std::string& w : words)
            ok = ok && w != "fail";
        starts.push_back({program, words, ok});
        return ok;
    };
    const int status = batchrun::run_batch_file("run.bat", options);
    std::fclose(err);
    const std::string message(messages, messages_size);
    std::free(messages);

    FUZZ_CHECK(status == 0 || status == 1);
    bool all_ok = true;
    for (const Start& s : starts) {
        all_ok = all_ok && s.ok;
        FUZZ_CHECK(!s.words.empty() && !s.words[0].empty());
        if (s.words[0].find('/') == std::string::npos)
            FUZZ_CHECK(s.program == (dir / "bin" / s.words[0]).string() &&
                       (s.words[0] == "ressly4" || s.words[0] == "mendle"));
        else
            FUZZ_CHECK(s.program == s.words[0]);
        for (const std::string& w : s.words)
            FUZZ_CHECK(w.find('"') == std::string::npos && w.find('\0') == std::string::npos);
    }
    FUZZ_CHECK((status == 0) == (message.empty() && all_ok));

    // Only removals: what is left is as it was.
    const auto after = fuzz::snapshot(dir);
    for (const auto& [name, bytes] : after) {
        const auto old = before.find(name);
        FUZZ_CHECK(old != before.end() && old->second == bytes);
    }
    FUZZ_CHECK(after.count("bin/ressly4") == 1 && after.count("bin/mendle") == 1);
    return 0;
}
