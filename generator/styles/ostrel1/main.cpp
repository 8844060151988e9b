/*
 * Hands ostrel1's style and the command line to the shared generator program.
 */
#include "core/driver.h"
#include "ostrel1_style.h"

int main(int argc, char** argv)
{
    return core::generator_program(ostrel1::Ostrel1Style{}, argc, argv);
}
