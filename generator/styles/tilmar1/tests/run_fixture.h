// Runs tilmar1 in-process in a folder of its own, with a fixed clock.
#pragma once

#include "core/driver.h"
#include "style_test/run_folder.h"
#include "tilmar1_style.h"

namespace tilmar1_test {

namespace fs = std::filesystem;

using RunFolder = style_test::RunFolderTest<tilmar1::Tilmar1Style>;

} // namespace tilmar1_test
