#include "batchrun/batchrun.h"

int main(int argc, char** argv)
{
    return batchrun::batchrun_main(std::vector<std::string>(argv, argv + argc), stderr);
}
