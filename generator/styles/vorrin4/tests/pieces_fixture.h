// A vorrin4 run for calling placers directly: known object lists, a scripted
// byte source, a maze grid filled by hand, and the lines written.
#pragma once

#include "pieces.h"
#include "style_test/placer.h"
#include "vorrin4_style.h"

#include <gtest/gtest.h>

namespace pieces_test {

using style_test::ref;
using style_test::triple;
using style_test::ZeroBytes;

struct Cell : style_test::PlacerCell<vorrin4::Vorrin4Style> {
    Cell() : PlacerCell("Ruin") {}
};

} // namespace pieces_test
