/*
 * Runs the shared generator driver with tilmar1's style and returns its exit code.
 */
#include "core/driver.h"
#include "tilmar1_style.h"

int main(int argc, char** argv)
{
    return core::generator_program(tilmar1::Tilmar1Style{}, argc, argv);
}
