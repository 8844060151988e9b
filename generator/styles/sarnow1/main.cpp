/*
 * Hands a Sarnow1Style to the core driver, whose result becomes the exit code.
 */
#include "core/driver.h"
#include "sarnow1_style.h"

int main(int argc, char** argv)
{
    return core::generator_program(sarnow1::Sarnow1Style{}, argc, argv);
}
