#include "darrow2_style.h"

int main(int argc, char** argv)
{
    return darrow2::program(argc, argv);
}
