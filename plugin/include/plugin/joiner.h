// mendle: the cell esp files named in a list file into one output esp file.
#pragma once

#include "plugin/program_env.h"

#include <string>
#include <vector>

namespace plugin {

// The whole run; args[0] is the program name. Returns the exit status.
[[nodiscard]] int mendle_main(const std::vector<std::string>& args, const ProgramEnv& env);

} // namespace plugin
