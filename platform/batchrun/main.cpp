#include "batchrun/builtins.h"

int main(int argc, char** argv)
{
    // The converter's seed line goes out as it is printed, as the converter's
    // own process writes it.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    plugin::ProgramEnv env;
    env.clock = plugin::clock_seconds;
    batchrun::Builtins builtins(batchrun::own_folder(), env);
    return batchrun::batchrun_main(std::vector<std::string>(argv, argv + argc), stderr, builtins.hook());
}
