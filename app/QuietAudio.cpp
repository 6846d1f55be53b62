/*
 * Points SFML's error stream at a string buffer and the standard error descriptor at /dev/null for
 * an object's lifetime, then puts both back, all under one process-wide lock.
 */
#include "app/QuietAudio.h"

#include <SFML/System/Err.hpp>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

const char* const noSoundMessage = "No sound device: Valdrune runs without sound";

std::mutex& standardErrorLock() {
    static std::mutex lock;
    return lock;
}

QuietAudio::QuietAudio() : hold(standardErrorLock()) {
    sfmlErrors = sf::err().rdbuf(dropped.rdbuf());
    std::fflush(stderr);
    savedStandardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without a saved copy the destructor could not restore standard error, so it is then left
    // alone.
    if (savedStandardError >= 0 && nowhere >= 0)
        dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0)
        close(nowhere);
}

QuietAudio::~QuietAudio() {
    std::fflush(stderr);
    if (savedStandardError >= 0) {
        dup2(savedStandardError, STDERR_FILENO);
        close(savedStandardError);
    }
    sf::err().rdbuf(sfmlErrors);
}
