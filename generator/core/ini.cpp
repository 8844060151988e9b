#include "core/ini.h"

#include "common/text.h"
#include "core/run.h"

#include <cstdio>
#include <fcntl.h>
#include <new>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

constexpr std::size_t ini_line_length = 255;

using Status = common::LineReader::Status;

// Reads the next line of a section body, trimmed; false at the end of the
// body (an empty line) or of the file.
bool next_body_line(common::LineReader& reader, std::string& line)
{
    if (reader.read_line(line) != Status::line)
        return false;
    common::trim_spaces(line);
    return !line.empty();
}

bool starts_with(const std::string& s, std::string_view key) { return s.compare(0, key.size(), key) == 0; }

// Sets a file name from the rest of the line after its key. A name with a
// control character (a zero byte would cut it short where it is opened) is
// reported and ignored.
void set_file_name(Run& run, std::string& setting, const std::string& line, std::string_view key)
{
    std::string value = line.substr(key.size());
    common::trim_spaces(value);
    for (unsigned char c : value)
        if (c < 32 || c == 127) {
            run.err() << "parse_files: ignoring file name with a control character \"" << value << "\"\n";
            return;
        }
    setting = value;
}

void parse_files(Run& run, common::LineReader& reader)
{
    std::string line;
    while (next_body_line(reader, line)) {
        if (starts_with(line, "include_esp_file"))
            set_file_name(run, run.ini.include_esp_file_name, line, "include_esp_file");
        else if (starts_with(line, "out_bat_file"))
            set_file_name(run, run.ini.out_bat_file_name, line, "out_bat_file");
        else if (starts_with(line, "out_list_file"))
            set_file_name(run, run.ini.out_list_file_name, line, "out_list_file");
        else if (starts_with(line, "delete_temps"))
            run.ini.del_files = true;
        else
            run.err() << "parse_files: ignoring line \"" << line << "\"\n";
    }
}

void add_id(Run& run, const ListSection& section, ObjectList& list, const std::string& id)
{
    if (list.ids.size() >= max_list_ids)
        return;
    if (common::has_quote_or_control(id)) { // an id goes into a line between double quotes
        run.err() << section.routine << ": ignoring id with a double quote or a control character \""
                  << id << "\"\n";
        return;
    }
    try {
        list.ids.push_back(id);
    } catch (const std::bad_alloc&) {
        run.fail(section.memory_message);
    }
}

void parse_list(Run& run, common::LineReader& reader, const ListSection& section, ObjectList& list)
{
    std::string line;
    while (next_body_line(reader, line))
        add_id(run, section, list, line);
}

} // namespace

IniFile parse_ini(Run& run)
{
    const std::string& ini = run.settings.ini_file;
    // Opened without waiting, so that a fifo without a writer does not hold
    // the run; only a regular file is read. Anything else (a device or a fifo
    // may never end, a folder holds no lines) ends the run: going on with the
    // defaults would drop the names and lists the user meant to give.
    const int fd = ::open(run.path(ini).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        run.err() << "parse_ini: missing " << ini << " file - using defaults\n";
        return IniFile::missing;
    }
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    if (stated && !S_ISREG(st.st_mode)) {
        ::close(fd);
        run.fail("error: the ini file \"" + ini + "\" is not a regular file\n");
    }
    std::FILE* f = stated ? ::fdopen(fd, "rb") : nullptr;
    if (f == nullptr) {
        ::close(fd);
        run.err() << "parse_ini: error reading " << ini << " file\n";
        return IniFile::read_error;
    }
    common::LineReader reader(f, ini_line_length);
    std::string line;
    Status status;
    while ((status = reader.read_line(line)) == Status::line) {
        common::trim_spaces(line);
        if (common::iequals(line, "[files]")) {
            parse_files(run, reader);
            continue;
        }
        bool matched = false;
        for (std::size_t i = 0; i < run.settings.lists.size() && !matched; ++i) {
            if (common::iequals(line, run.settings.lists[i].header)) {
                parse_list(run, reader, run.settings.lists[i], run.ini.lists[i]);
                matched = true;
            }
        }
        if (!matched)
            run.err() << "possible parse error - ignoring \"" << line << "\"\n";
    }
    std::fclose(f);
    if (status == Status::error) {
        // A read error is not the end of the file: what was read stands, and
        // the rest is left to the defaults, as for a missing file.
        run.err() << "parse_ini: error reading " << ini << " file\n";
        return IniFile::read_error;
    }
    return IniFile::read;
}

void fill_defaults(Run& run)
{
    try {
        if (run.ini.out_bat_file_name.empty())
            run.ini.out_bat_file_name = run.settings.default_bat_file;
        if (run.ini.out_list_file_name.empty())
            run.ini.out_list_file_name = run.settings.default_list_file;
        for (std::size_t i = 0; i < run.ini.lists.size(); ++i)
            if (run.ini.lists[i].ids.empty())
                run.ini.lists[i].ids = run.settings.lists[i].defaults;
    } catch (const std::bad_alloc&) {
        run.fail("fill defaults: memory failure\n");
    }
}

} // namespace core
