#include "common/standard_streams.h"
#include "plugin/converter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    common::open_closed_standard_streams();
    // The seed line goes out as it is printed, from a buffer of our own (so
    // the stream asks nothing about where it writes to).
    static char out_buffer[256];
    std::setvbuf(stdout, out_buffer, _IOLBF, sizeof out_buffer);
    plugin::ProgramEnv env;
    env.clock = plugin::clock_seconds;
    return plugin::ressly4_main(std::vector<std::string>(argv, argv + argc), env);
}
