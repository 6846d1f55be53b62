#pragma once

#include <string>
#include <vector>

namespace support {

// How a child process ended and what it wrote.
struct ChildRun {
    int status = -1;        // exit status; -1 when it did not exit by itself
    int signal = 0;         // the signal that ended it, 0 when it exited
    std::string out;        // standard output
    std::string err;        // standard error
    long peakKilobytes = 0; // its resident memory at the peak
};

// Runs program with the arguments (no shell between) in folder (empty: this one), standard input
// empty, and waits for it to end. A fileSizeLimit other than 0 is the size past which no file may
// grow, as under prlimit --fsize: a program that does not ignore SIGXFSZ is killed by it. A
// memoryLimit other than 0 caps the address space in bytes, so that a program that runs away
// fails an allocation (not under the sanitizers, whose shadow memory needs more).
ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& folder = "", long fileSizeLimit = 0, long memoryLimit = 0);

} // namespace support
