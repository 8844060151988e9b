#include "plugin/program_env.h"

#include <cerrno>
#include <ctime>
#include <sys/stat.h>

namespace plugin {

std::uint32_t clock_seconds()
{
    return static_cast<std::uint32_t>(std::time(nullptr));
}

std::FILE* open_input_file(const std::filesystem::path& file)
{
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr)
        return nullptr;
    struct stat st;
    if (::fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        errno = EISDIR;
        return nullptr;
    }
    return f;
}

int fail(std::FILE* err, const char* message)
{
    std::fputs(message, err);
    return 20;
}

int fail_named(std::FILE* err, const char* what, const std::string& name)
{
    std::fprintf(err, "%s \"%s\"\n", what, name.c_str());
    return 20;
}

} // namespace plugin
