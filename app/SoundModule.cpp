#include "app/SoundModule.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

// VALDRUNE_SOUND_MODULE_FROM_GAME, set by the build: the installed library folder relative to the
// installed game's, so that a staged install or another prefix finds its own module.
// VALDRUNE_GAME_FOLDER_IN_PREFIX: the installed game's own folder below the prefix.

namespace {

// The folder of the running program, from the kernel rather than argv[0] or the working folder.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    const std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Owned by the user running the game or by root: nobody else may have put it there.
bool trustedOwner(const struct stat& status) {
    return status.st_uid == 0 || status.st_uid == geteuid();
}

// Every folder from the module's up to the root: owned by root or the user, and not writable by
// others, who could otherwise rename the module or a folder above it and put their own in its
// place. A sticky folder (/tmp) is the exception the kernel makes too: there others cannot move
// what they do not own, and the folder below it is checked for its owner.
bool trustedFolders(std::string folder) {
    while (!folder.empty()) {
        struct stat status {};
        if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            !trustedOwner(status))
            return false;
        if ((status.st_mode & S_IWOTH) && !(status.st_mode & S_ISVTX))
            return false;
        if (folder == "/")
            return true;
        const std::size_t slash = folder.rfind('/');
        folder = slash == 0 ? "/" : folder.substr(0, slash);
    }
    return false;
}

} // namespace

std::vector<std::string> soundModulePlacesFor(const std::string& folder) {
    if (folder.empty() || folder.front() != '/')
        return {};
    std::vector<std::string> places{folder + soundModuleFileName};
    // The library folder is found from the game's only where the install put the game: from any
    // other folder the same relative path leads wherever that folder happens to be (for a build
    // two folders below /tmp, into a lib/ folder anybody may make there).
    if (endsWith(folder, "/" + std::string(VALDRUNE_GAME_FOLDER_IN_PREFIX) + "/"))
        places.push_back(folder + VALDRUNE_SOUND_MODULE_FROM_GAME + "/" + soundModuleFileName);
    return places;
}

std::vector<std::string> soundModulePlaces() {
    return soundModulePlacesFor(programFolder());
}

int openTrustedModule(const std::string& place) {
    // Only an absolute path: dlopen would search the library path for a bare name.
    if (place.empty() || place.front() != '/')
        return -1;
    // The real place, so that the folders checked are the ones the file is in; a link is
    // followed only to a place that passes the same checks.
    char real[PATH_MAX];
    if (!realpath(place.c_str(), real))
        return -1;
    // O_NONBLOCK: a FIFO put in the module's place must not hold the game at its first sound.
    const int descriptor = open(real, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status {};
    const std::string file = real;
    const std::string folder = file.substr(0, std::max<std::size_t>(file.rfind('/'), 1));
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || !trustedOwner(status) ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) || !trustedFolders(folder)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

SoundOutput* loadSoundOutput(const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        if (place.empty() || place.front() != '/' || access(place.c_str(), F_OK) != 0)
            continue;
        const int descriptor = openTrustedModule(place);
        if (descriptor < 0)
            return nullptr;
        // Loaded through the descriptor that was checked, so the file cannot be swapped between
        // the checks and the load.
        const std::string checked = "/proc/self/fd/" + std::to_string(descriptor);
        void* module = dlopen(checked.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        close(descriptor);
        if (!module)
            return nullptr;
        const auto factory =
            reinterpret_cast<SoundOutputFactory>(dlsym(module, soundOutputFactoryName));
        return factory ? factory(soundOutputVersion) : nullptr;
    }
    return nullptr;
}
