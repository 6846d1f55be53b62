/*
 * Fills gaps among descriptors 0 to 2 at the start of a run and reports lost output at its end.
 */
#include "data/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

void openMissingStandardStreams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is the one missing.
        const int opened = ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        // Happens when an earlier open failed: with 0 still missing, the open meant for 1 returns
        // 0.
        if (opened >= 0 && opened != descriptor)
            ::close(opened);
    }
}

int finishStandardOutput(const char* program, int status) {
    // Flushed before stdout, whose buffer may receive these characters.
    std::cout.flush();
    bool lost = !std::cout;
    // Keeps a stale errno out of the message; if none is set, EIO stands in.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        lost = true;
    const int error = errno;
    if (!lost)
        return status;
    std::fprintf(stderr, "%s: cannot write the output: %s\n", program,
                 std::strerror(error != 0 ? error : EIO));
    return status == 0 ? 1 : status;
}
