#include "tilmar1_style.h"

int main(int argc, char** argv)
{
    return tilmar1::program(argc, argv);
}
