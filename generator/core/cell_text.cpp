#include "core/cell_text.h"

#include "common/file_text.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace core {

namespace {

// The most bytes an int takes in decimal, with its sign.
constexpr std::size_t int_chars = 11;
// "<x y z>"
constexpr std::size_t triple_chars = 3 * int_chars + 4;

// Writes into room reserved beforehand, up to end; numbers as %d writes
// them. Writing past the room is a fault of the room's count and throws
// std::logic_error rather than write over what follows.
struct Put {
    char* p;
    char* end;

    [[noreturn]] static void overrun() { throw std::logic_error("cell text line longer than the room counted for it"); }
    void make_room(std::size_t n) const
    {
        if (n > static_cast<std::size_t>(end - p))
            overrun();
    }
    void ch(char c)
    {
        make_room(1);
        *p++ = c;
    }
    void text(std::string_view s)
    {
        make_room(s.size());
        // An empty view may have no data at all, which memcpy must not see.
        if (!s.empty())
            std::memcpy(p, s.data(), s.size());
        p += s.size();
    }
    // "<x y z>": the room for the longest is checked once, and the seven
    // parts are written into it unchecked.
    void triple(Triple t)
    {
        make_room(triple_chars);
        *p++ = '<';
        number_in_room(t.x);
        *p++ = ' ';
        number_in_room(t.y);
        *p++ = ' ';
        number_in_room(t.z);
        *p++ = '>';
    }
    // n into room of int_chars that the caller has checked.
    void number_in_room(int n) { p = std::to_chars(p, p + int_chars, n).ptr; }
    void quoted(std::string_view s)
    {
        ch('"');
        text(s);
        ch('"');
    }
    // keyword "id" scale <rot> <pos>
    void placement(std::string_view keyword, std::string_view id, std::string_view scale, Triple rot, Triple pos)
    {
        text(keyword);
        ch(' ');
        quoted(id);
        ch(' ');
        text(scale);
        ch(' ');
        triple(rot);
        ch(' ');
        triple(pos);
    }
};

std::size_t placement_chars(std::string_view keyword, std::string_view id, std::string_view scale)
{
    return keyword.size() + id.size() + scale.size() + 6 + 2 * triple_chars;
}

// Appends what put writes into at most room bytes.
template <typename Write>
void append(std::string& s, std::size_t room, Write write)
{
    const std::size_t at = s.size();
    s.resize(at + room);
    Put put{s.data() + at, s.data() + s.size()};
    write(put);
    s.resize(static_cast<std::size_t>(put.p - s.data()));
}

constexpr std::string_view line_end = "\r\n";

void append_reference(std::string& s, std::string_view id, std::string_view scale, Triple rot, Triple pos,
                      std::string_view end)
{
    append(s, placement_chars("reference", id, scale) + end.size(), [&](Put& put) {
        put.placement("reference", id, scale, rot, pos);
        put.text(end);
    });
}

void append_tel_door(std::string& s, std::string_view id, std::string_view scale, Triple rot, Triple pos,
                     Triple dest_rot, Triple dest_pos, std::string_view dest_cell, std::string_view end)
{
    const std::size_t room = placement_chars("tel_door_ref", id, scale) + 2 * triple_chars + dest_cell.size() + 5 +
                             end.size();
    append(s, room, [&](Put& put) {
        put.placement("tel_door_ref", id, scale, rot, pos);
        put.ch(' ');
        put.triple(dest_rot);
        put.ch(' ');
        put.triple(dest_pos);
        put.ch(' ');
        put.quoted(dest_cell);
        put.text(end);
    });
}

} // namespace

std::string reference_line(std::string_view id, std::string_view scale, Triple rot, Triple pos)
{
    std::string s;
    append_reference(s, id, scale, rot, pos, {});
    return s;
}

std::string tel_door_line(std::string_view id, std::string_view scale, Triple rot, Triple pos,
                          Triple dest_rot, Triple dest_pos, std::string_view dest_cell)
{
    std::string s;
    append_tel_door(s, id, scale, rot, pos, dest_rot, dest_pos, dest_cell, {});
    return s;
}

bool CellTextFile::create(const std::filesystem::path& file, std::string name)
{
    file_ = file;
    name_ = name.empty() ? file.string() : std::move(name);
    text_.clear();
    return out_.create(file.string());
}

void CellTextFile::line(std::string_view text)
{
    text_ += text;
    text_ += line_end;
}

void CellTextFile::reference(std::string_view id, std::string_view scale, Triple rot, Triple pos)
{
    append_reference(text_, id, scale, rot, pos, line_end);
}

void CellTextFile::tel_door(std::string_view id, std::string_view scale, Triple rot, Triple pos, Triple dest_rot,
                            Triple dest_pos, std::string_view dest_cell)
{
    append_tel_door(text_, id, scale, rot, pos, dest_rot, dest_pos, dest_cell, line_end);
}

bool CellTextFile::write_and_finish()
{
    if (out_.fd() < 0)
        return false;
    // One write takes the whole cell; a short write goes on from where it
    // stopped.
    const bool written = common::write_all(out_.fd(), text_.data(), text_.size());
    if (!written) {
        out_.abandon();
        return false;
    }
    return out_.finish();
}

bool CellTextFile::close_into(FinishedFiles& finished)
{
    if (!write_and_finish())
        return false;
    std::string temporary = out_.release_temporary();
    finished.add(std::move(temporary), out_.target(), name_);
    return true;
}

} // namespace core
