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
// empty, and waits for it to end. A fileSizeLimit other than 0 makes every write past that many
// bytes fail as on a full disk.
ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& folder = "", long fileSizeLimit = 0);

} // namespace support
