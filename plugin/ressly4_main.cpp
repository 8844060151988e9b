#include "plugin/converter.h"

int main(int argc, char** argv)
{
    plugin::ProgramEnv env;
    env.clock = plugin::clock_seconds;
    return plugin::ressly4_main(std::vector<std::string>(argv, argv + argc), env);
}
