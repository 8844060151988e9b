// The generator program: command line, settings, the cell loop, the batch and
// list files and the seed hold file.
#pragma once

#include "core/run.h"
#include "core/style.h"

#include <string>
#include <vector>

namespace core {

// The whole run; args[0] is the program name. Returns the exit status.
int generator_main(const Style& style, const std::vector<std::string>& args, Environment env);

// Wires a program's main() to generator_main with the real clock, streams
// and current directory.
int generator_program(const Style& style, int argc, char** argv);

// The usage text ("<banner>\nUsage: <program> ...").
std::string usage_text(const StyleSettings& settings);

// Reads the options from args[4] on into the run; a bad one ends the run
// with its message (run.fail).
void parse_options(Run& run, const std::vector<std::string>& args);

// Writes the batch file and the list file; ends the run on every error.
void write_bat_file(Run& run);

} // namespace core
