/*
 * Runs the common generator program with darrow2's style and returns its result as the exit
 * status.
 */
#include "core/driver.h"
#include "darrow2_style.h"

int main(int argc, char** argv)
{
    return core::generator_program(darrow2::Darrow2Style{}, argc, argv);
}
