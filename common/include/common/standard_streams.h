// The standard descriptors at a program's start.
#pragma once

namespace common {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that the program was
// started without. A file the program opens then never gets a standard
// stream's number, where the lines printed on that stream would land in it
// (a seed line at the head of an esp file). Called first in main.
void open_closed_standard_streams();

} // namespace common
