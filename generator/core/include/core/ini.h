// The generator ini file: file names, delete switch and object lists.
#pragma once

namespace core {

struct Run;

// Reads the style's generator ini file from the run's folder. 0 when it was
// read to its end; 20 after its message when it did not open or could not be
// read. One that is not a regular file (a device, a fifo or a folder is not
// read) ends the run: "error: the ini file \"X.ini\" is not a regular file".
int parse_ini(Run& run);

// Gives every setting and list that is still empty its default.
void fill_defaults(Run& run);

} // namespace core
