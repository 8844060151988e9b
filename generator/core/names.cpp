/*
 * Makes the names of cells and their files, and recognises such file names again when they are
 * found in a folder. Files are named in one of two forms chosen by settings.stems, and the readers
 * undo exactly what m_str_older, m_str_newer and cell_stem write. A change to either side
 * therefore has to be made in the other as well.
 */
#include "core/names.h"

#include "common/output_file.h"
#include "common/text.h"
#include "core/run.h"

#include <cstdio>

namespace core {

// Three characters, a sign place and two digits: 12 gives "012" and -7 gives "n07". Hundreds are
// dropped, so results are distinct only from -99 to 99.
std::string m_str_older(int n)
{
    const int a = n < 0 ? -n : n;
    std::string s(1, n < 0 ? 'n' : '0');
    s += static_cast<char>('0' + a / 10 % 10);
    s += static_cast<char>('0' + a % 10);
    return s;
}

// Two hex digits in two's complement: 10 gives "0A" and -2 becomes 254, "FE". The reader takes
// values above 127 as negative, so the range is -128 to 127.
std::string m_str_newer(int n)
{
    static const char digits[] = "0123456789ABCDEF";
    const int v = (n < 0 ? n + 256 : n) & 0xff;
    return {digits[v / 16], digits[v % 16]};
}

// Trapdoors use this text as their destination, so it has to match the name the target cell is
// given. The level part appears only in runs with several levels.
std::string cell_name(const Run& run, int xx, int yy, int level)
{
    std::string s = run.options.base_cell_name;
    if (run.options.num_levels > 1) {
        s += ", Level ";
        s += std::to_string(run.level_number(level));
    }
    s += ", (";
    s += std::to_string(xx);
    s += ", ";
    s += std::to_string(yy);
    s += ')';
    return s;
}

std::string output_esp_name(const Run& run)
{
    return run.options.base_file_name + ".esp";
}

namespace {
std::string zero_padded(int value, int digits)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
    return buffer;
}
} // namespace

// For (3, -2) on the second of several levels the newer form gives "03FE001.", counting levels
// from 0 and leaving out the base name. The older form gives the base name, "003_n02_", eight
// digits of level_number and the dot. The extension is left to the caller.
std::string cell_stem(const Run& run, int m_x, int m_y, int level)
{
    std::string s;
    if (run.settings.stems == StemForm::older) {
        s = run.options.base_file_name + m_str_older(m_x) + "_" + m_str_older(m_y);
        if (run.options.num_levels > 1)
            s += "_" + zero_padded(run.level_number(level), 8);
    } else {
        s = m_str_newer(m_x) + m_str_newer(m_y);
        if (run.options.num_levels > 1)
            s += zero_padded(level - 1, 3);
    }
    s += '.';
    return s;
}

namespace {

// Reads one coordinate text at name[p]; true with the value when it is one of
// this run's coordinates.
bool take_coordinate(const Run& run, std::string_view name, std::size_t& p, int& value)
{
    if (name.size() < p + (run.settings.stems == StemForm::older ? 3 : 2))
        return false;
    if (run.settings.stems == StemForm::older) {
        const char sign = name[p];
        const char d1 = name[p + 1], d2 = name[p + 2];
        if ((sign != '0' && sign != 'n') || d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9')
            return false;
        value = (d1 - '0') * 10 + (d2 - '0');
        if (sign == 'n')
            value = -value;
        // Zero is written "000", so "n00" is no name this run would make.
        if (sign == 'n' && value == 0)
            return false;
        p += 3;
    } else {
        // Only lower-case letters are accepted; the caller has lowered the name already.
        auto hex = [](char c) {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            return -1;
        };
        const int h1 = hex(name[p]), h2 = hex(name[p + 1]);
        if (h1 < 0 || h2 < 0)
            return false;
        value = h1 * 16 + h2;
        if (value > 127)
            value -= 256;
        p += 2;
    }
    // Both bounds are exclusive: a dungeon_size of 3 admits -2 to 2. By now p has moved on even if
    // the value is refused, so a caller has to give up on false.
    return value > -run.options.dungeon_size && value < run.options.dungeon_size;
}

// Takes exactly count digits and moves p only on success. The eight digits used at most fit an
// int.
bool take_digits(std::string_view name, std::size_t& p, int count, int& value)
{
    if (name.size() < p + static_cast<std::size_t>(count))
        return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = name[p + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    p += static_cast<std::size_t>(count);
    return true;
}

} // namespace

namespace {

// Whether a name is `prefix` followed by the rest of a cell file name of this
// run: the coordinates (and the level), then ".txt" or ".esp".
bool is_cell_file_with_prefix(const Run& run, std::string_view name, std::string_view prefix)
{
    // Both name and prefix are lowered, so case does not matter. The prefix counts in the older
    // form alone.
    const std::string lower = common::to_lower_ascii(name);
    std::string_view n = lower;
    std::size_t p = 0;
    int x = 0, y = 0;
    if (run.settings.stems == StemForm::older) {
        const std::string base = common::to_lower_ascii(prefix);
        if (n.substr(0, base.size()) != base)
            return false;
        p = base.size();
        if (!take_coordinate(run, n, p, x) || p >= n.size() || n[p++] != '_' ||
            !take_coordinate(run, n, p, y))
            return false;
        if (run.options.num_levels > 1) {
            int level = 0;
            // Levels start above lev_offset: with an offset of 4 and 3 levels, 5 to 7 pass. The
            // newer form below holds a place from 0 and ignores the offset.
            if (p >= n.size() || n[p++] != '_' || !take_digits(n, p, 8, level) ||
                level <= run.options.lev_offset || level > run.options.lev_offset + run.options.num_levels)
                return false;
        }
    } else {
        if (!take_coordinate(run, n, p, x) || !take_coordinate(run, n, p, y))
            return false;
        if (run.options.num_levels > 1) {
            int place = 0;
            if (!take_digits(n, p, 3, place) || place >= run.options.num_levels)
                return false;
        }
    }
    // The whole rest is compared, so a name with anything before or after the extension is
    // refused.
    const std::string_view rest = n.substr(p);
    return rest == ".txt" || rest == ".esp";
}

} // namespace

bool is_cell_file_name(const Run& run, std::string_view name)
{
    return is_cell_file_with_prefix(run, name, run.settings.stems == StemForm::older ? run.options.base_file_name : "");
}

std::string cell_file_folder(const Run& run)
{
    if (run.settings.stems != StemForm::older)
        return {};
    // What stands before the leaf is kept with its separator, so a leaf can be appended directly:
    // "out/dun" gives "out/". The newer form has no base name and hence no folder.
    return run.options.base_file_name.substr(0, run.options.base_file_name.size() - common::leaf_part(run.options.base_file_name).size());
}

bool is_cell_file_leaf(const Run& run, std::string_view leaf)
{
    if (run.settings.stems != StemForm::older)
        return is_cell_file_with_prefix(run, leaf, "");
    return is_cell_file_with_prefix(run, leaf, common::leaf_part(run.options.base_file_name));
}

} // namespace core
