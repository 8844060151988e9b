#include "batchrun/builtins.h"
#include "common/standard_streams.h"

int main(int argc, char** argv)
{
    // Before any file of its own is opened, so that the programs it starts
    // find their standard streams open too.
    common::open_closed_standard_streams();
    // The converter's seed line goes out as it is printed, as the converter's
    // own process writes it.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    plugin::ProgramEnv env;
    env.clock = plugin::clock_seconds;
    batchrun::Builtins builtins(batchrun::own_folder(), env);
    return batchrun::batchrun_main(std::vector<std::string>(argv, argv + argc), stderr, builtins.hook());
}
