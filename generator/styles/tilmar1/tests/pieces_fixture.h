// A tilmar1 run for calling placers directly: known object lists, a scripted
// byte source, a maze grid filled by hand, and the lines written.
#pragma once

#include "pieces.h"
#include "style_test/placer.h"
#include "tilmar1_style.h"

#include <gtest/gtest.h>

namespace tilmar1_test {

using style_test::ref;
using style_test::triple;

struct Cell : style_test::PlacerCell<tilmar1::Tilmar1Style> {
    Cell() : PlacerCell("Hall") {}
};

inline std::string door_line(int rz, int x, int y, int z, int drz, int dx, int dy, int dz, const std::string& cell)
{
    return "tel_door_ref \"door_sotha_pre_load\" 1 " + triple(0, 0, rz) + " " + triple(x, y, z) + " " +
           triple(0, 0, drz) + " " + triple(dx, dy, dz) + " \"" + cell + "\"";
}

inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The four lantern and hook pairs of a doorway around (x, y, z), all hung.
inline std::vector<std::string> north_lights(int x, int y, int z)
{
    return {ref("light_sotha_lantern", 0, x - 160, y + 28, z + 167),
            ref("furn_com_lantern_hook", 180, x - 156, y + 19, z + 161),
            ref("light_sotha_lantern", 0, x - 160, y - 28, z + 167),
            ref("furn_com_lantern_hook", 0, x - 156, y - 19, z + 161),
            ref("light_sotha_lantern", 0, x + 152, y + 28, z + 167),
            ref("furn_com_lantern_hook", 180, x + 156, y + 19, z + 161),
            ref("light_sotha_lantern", 0, x + 152, y - 28, z + 167),
            ref("furn_com_lantern_hook", 0, x + 156, y - 19, z + 161)};
}
inline std::vector<std::string> west_lights(int x, int y, int z)
{
    return {ref("light_sotha_lantern", 90, x - 28, y + 158, z + 167),
            ref("furn_com_lantern_hook", 90, x - 19, y + 154, z + 161),
            ref("light_sotha_lantern", 90, x - 28, y - 153, z + 167),
            ref("furn_com_lantern_hook", 90, x - 19, y - 157, z + 161),
            ref("light_sotha_lantern", 90, x + 28, y + 158, z + 167),
            ref("furn_com_lantern_hook", 270, x + 19, y + 154, z + 161),
            ref("light_sotha_lantern", 90, x + 28, y - 153, z + 167),
            ref("furn_com_lantern_hook", 270, x + 19, y - 157, z + 161)};
}

} // namespace tilmar1_test
