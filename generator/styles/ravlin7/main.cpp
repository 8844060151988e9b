/*
 * Hands a Ravlin7Style to the core driver, whose result becomes the exit code.
 */
#include "core/driver.h"
#include "ravlin7_style.h"

int main(int argc, char** argv)
{
    return core::generator_program(ravlin7::Ravlin7Style{}, argc, argv);
}
