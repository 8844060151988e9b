// The cell text file: one placement per line, DOS line ends.
#pragma once

#include "common/output_file.h"
#include "common/triple.h"
#include "core/finished_files.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

using common::Triple;

// "reference \"id\" scale <rx ry rz> <x y z>"
std::string reference_line(std::string_view id, std::string_view scale, Triple rot, Triple pos);
// "tel_door_ref \"id\" scale <rot> <pos> <dest rot> <dest pos> \"dest cell\""
std::string tel_door_line(std::string_view id, std::string_view scale, Triple rot, Triple pos,
                          Triple dest_rot, Triple dest_pos, std::string_view dest_cell);

// The lines of one cell are gathered in memory and written with one write
// when the file is closed, under a temporary name (common::OutputFile);
// creation, the write and the close are each checked.
class CellTextFile {
public:
    // False (errno set) when the file cannot be created; the lines gathered
    // before are dropped all the same. `name` is the file's name as the
    // user sees it (`file` when empty), for messages.
    bool create(const std::filesystem::path& file, std::string name = {});
    void line(std::string_view text);
    // reference_line and tel_door_line, each with its line end.
    void reference(std::string_view id, std::string_view scale, Triple rot, Triple pos);
    void tel_door(std::string_view id, std::string_view scale, Triple rot, Triple pos,
                  Triple dest_rot, Triple dest_pos, std::string_view dest_cell);
    // Writes and closes the file and hands it, still under its temporary
    // name, to `finished`, which renames it with the run's other files;
    // false when writing or closing failed.
    bool close_into(FinishedFiles& finished);

    const std::filesystem::path& file() const { return file_; }
    // The text gathered so far (for tests and checks).
    const std::string& text() const { return text_; }

private:
    bool write_and_finish();

    common::OutputFile out_;
    std::filesystem::path file_;
    std::string name_;
    std::string text_;
};

} // namespace core
