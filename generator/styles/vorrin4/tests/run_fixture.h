// Runs vorrin4 in-process in a folder of its own, with a fixed clock.
#pragma once

#include "core/driver.h"
#include "core/ini.h"
#include "core/names.h"
#include "style_test/run_folder.h"
#include "vorrin4_style.h"

namespace vorrin4_test {

namespace fs = std::filesystem;

using RunFolder = style_test::RunFolderTest<vorrin4::Vorrin4Style>;

} // namespace vorrin4_test
