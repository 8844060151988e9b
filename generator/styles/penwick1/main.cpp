/*
 * Hands a Penwick1Style to the core's generator program and returns its result.
 */
#include "core/driver.h"
#include "penwick1_style.h"

int main(int argc, char** argv)
{
    return core::generator_program(penwick1::Penwick1Style{}, argc, argv);
}
