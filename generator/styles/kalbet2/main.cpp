/*
 * Runs the shared generator program with kalbet2's style and returns its result.
 */
#include "core/driver.h"
#include "kalbet2_style.h"

int main(int argc, char** argv)
{
    return core::generator_program(kalbet2::Kalbet2Style{}, argc, argv);
}
