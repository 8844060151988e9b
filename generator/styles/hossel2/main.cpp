/*
 * Hands the hossel2 style to the shared driver and returns its result.
 */
#include "core/driver.h"
#include "hossel2_style.h"

int main(int argc, char** argv)
{
    return core::generator_program(hossel2::Hossel2Style{}, argc, argv);
}
