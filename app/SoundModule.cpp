#include "app/SoundModule.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

// VALDRUNE_SOUND_MODULE_FROM_GAME, set by the build: the installed library folder relative to the
// installed game's, so that a staged install or another prefix finds its own module.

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

} // namespace

std::vector<std::string> soundModulePlaces() {
    const std::string folder = programFolder();
    if (folder.empty())
        return {};
    return {folder + soundModuleFileName,
            folder + VALDRUNE_SOUND_MODULE_FROM_GAME + "/" + soundModuleFileName};
}

SoundOutput* loadSoundOutput(const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        // Only an absolute path: dlopen would search the library path for a bare name.
        if (place.empty() || place.front() != '/' || access(place.c_str(), F_OK) != 0)
            continue;
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!module)
            return nullptr;
        const auto factory =
            reinterpret_cast<SoundOutputFactory>(dlsym(module, soundOutputFactoryName));
        return factory ? factory(soundOutputVersion) : nullptr;
    }
    return nullptr;
}
