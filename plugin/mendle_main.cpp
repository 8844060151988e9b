/*
 * Runs mendle_main() on the command line in the current folder.
 */
#include "plugin/joiner.h"

int main(int argc, char** argv)
{
    plugin::ProgramEnv env;
    return plugin::mendle_main(std::vector<std::string>(argv, argv + argc), env);
}
