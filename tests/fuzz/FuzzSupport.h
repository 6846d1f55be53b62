#pragma once

// Shared by the fuzz harnesses: the game reads its data only through files, so each input is
// written to a scratch folder of this process before the code under test opens it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fuzz {

// A folder of this process's own (fork mode runs several harness processes side by side), on the
// RAM disk when there is one, with its data/ subfolder. Removed when the process exits normally.
inline const std::string& scratchFolder() {
    // Never destroyed, so the removal at exit can still read it.
    static const std::string* folder = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
        auto* path = new std::string(std::string(base ? base : "/tmp") + "/valdrune-fuzz-" +
                                     std::to_string(static_cast<long>(getpid())));
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(scratchFolder(), error);
        });
        return path;
    }();
    return *folder;
}

// Writes the input where the code under test will look for it. The folder is made again when it
// is missing, so a clean-up of the scratch space by someone else cannot pass for a crash.
inline void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::error_code error;
        std::filesystem::create_directories(scratchFolder() + "/data", error);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (file)
            return;
    }
    std::fprintf(stderr, "cannot write the input to %s\n", path.c_str());
    std::abort();
}

// A broken promise of the code under test: report it as a crash with the reason.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

} // namespace fuzz
