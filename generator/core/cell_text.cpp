#include "core/cell_text.h"

namespace core {

namespace {
void append_triple(std::string& s, Triple t)
{
    s += '<';
    s += std::to_string(t.x);
    s += ' ';
    s += std::to_string(t.y);
    s += ' ';
    s += std::to_string(t.z);
    s += '>';
}

void append_quoted(std::string& s, std::string_view text)
{
    s += '"';
    s += text;
    s += '"';
}

// keyword "id" scale <rot> <pos>
std::string placement(std::string_view keyword, std::string_view id, std::string_view scale, Triple rot,
                      Triple pos)
{
    std::string s(keyword);
    s += ' ';
    append_quoted(s, id);
    s += ' ';
    s += scale;
    s += ' ';
    append_triple(s, rot);
    s += ' ';
    append_triple(s, pos);
    return s;
}

} // namespace

std::string reference_line(std::string_view id, std::string_view scale, Triple rot, Triple pos)
{
    return placement("reference", id, scale, rot, pos);
}

std::string tel_door_line(std::string_view id, std::string_view scale, Triple rot, Triple pos,
                          Triple dest_rot, Triple dest_pos, std::string_view dest_cell)
{
    std::string s = placement("tel_door_ref", id, scale, rot, pos);
    s += ' ';
    append_triple(s, dest_rot);
    s += ' ';
    append_triple(s, dest_pos);
    s += ' ';
    append_quoted(s, dest_cell);
    return s;
}

CellTextFile::~CellTextFile()
{
    if (f_ != nullptr)
        std::fclose(f_);
}

bool CellTextFile::create(const std::filesystem::path& file)
{
    if (f_ != nullptr)
        std::fclose(f_);
    file_ = file;
    text_.clear();
    f_ = std::fopen(file.c_str(), "wb");
    return f_ != nullptr;
}

void CellTextFile::line(std::string_view text)
{
    text_ += text;
    text_ += "\r\n";
}

bool CellTextFile::close()
{
    if (f_ == nullptr)
        return false;
    const bool written = std::fwrite(text_.data(), 1, text_.size(), f_) == text_.size();
    const bool closed = std::fclose(f_) == 0;
    f_ = nullptr;
    return written && closed;
}

} // namespace core
