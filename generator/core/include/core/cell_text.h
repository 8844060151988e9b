// The cell text file: one placement per line, DOS line ends.
#pragma once

#include "common/triple.h"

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
// when the file is closed; creation, the write and the close are each checked.
class CellTextFile {
public:
    CellTextFile() = default;
    CellTextFile(const CellTextFile&) = delete;
    CellTextFile& operator=(const CellTextFile&) = delete;
    ~CellTextFile();

    // False when the file cannot be created.
    bool create(const std::filesystem::path& file);
    void line(std::string_view text);
    // reference_line and tel_door_line, each with its line end.
    void reference(std::string_view id, std::string_view scale, Triple rot, Triple pos);
    void tel_door(std::string_view id, std::string_view scale, Triple rot, Triple pos,
                  Triple dest_rot, Triple dest_pos, std::string_view dest_cell);
    // False when writing or closing failed.
    bool close();

    const std::filesystem::path& file() const { return file_; }
    // The text gathered so far (for tests and checks).
    const std::string& text() const { return text_; }

private:
    int fd_ = -1;
    std::filesystem::path file_;
    std::string text_;
};

} // namespace core
