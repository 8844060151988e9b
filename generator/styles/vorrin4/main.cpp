/*
 * Passes vorrin4's style and the command line to the shared driver and returns its result as the
 * exit status.
 */
#include "core/driver.h"
#include "vorrin4_style.h"

int main(int argc, char** argv)
{
    return core::generator_program(vorrin4::Vorrin4Style{}, argc, argv);
}
