#include "common/standard_streams.h"

#include <cerrno>
#include <fcntl.h>

namespace common {

void open_closed_standard_streams()
{
    // The lowest free number is taken by open, so going up from 0 fills each
    // closed one in turn. Where even /dev/null cannot be opened the program
    // goes on as it was started.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF && ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) < 0)
            return;
}

} // namespace common
