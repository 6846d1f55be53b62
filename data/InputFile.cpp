#include "data/InputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

InputFile::~InputFile() {
    if (fd >= 0)
        ::close(fd);
}

bool InputFile::open(const std::string& name, std::size_t sizeLimit, std::string& reason,
                     const char* kind) {
    if (fd >= 0)
        ::close(fd);
    reason.clear();
    path = name;
    limit = sizeLimit;
    // O_NONBLOCK: opening a FIFO with no writer, or a device, would otherwise wait for ever.
    fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    absent = fd < 0 && errno == ENOENT;
    if (fd < 0) {
        reason = name + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    if (::fstat(fd, &info) != 0)
        reason = name + ": cannot be read (" + std::strerror(errno) + ")";
    else if (S_ISDIR(info.st_mode))
        reason = name + ": is a folder, not a " + kind;
    else if (!S_ISREG(info.st_mode))
        reason = name + ": is not a regular file";
    else if (static_cast<unsigned long long>(info.st_size) > limit)
        reason = name + ": larger than " + std::to_string(limit) + " bytes";
    // A regular file never blocks, but the flag is cleared anyway for readers that expect it.
    if (reason.empty() && ::fcntl(fd, F_SETFL, 0) == 0)
        return true;
    if (reason.empty())
        reason = name + ": cannot be read (" + std::strerror(errno) + ")";
    ::close(fd);
    fd = -1;
    return false;
}

bool InputFile::readAll(std::string& bytes, std::string& reason) {
    bytes.clear();
    // The size fstat gave, plus one byte to tell a file that grew since; a file that claims more
    // than it holds (a sparse one) is taken in doubling steps from a first block of 16 MiB.
    constexpr std::size_t firstBlock = std::size_t(16) << 20;
    bytes.resize(std::min({static_cast<std::size_t>(info.st_size) + 1, limit + 1, firstBlock}));
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (bytes.size() > limit)
                break;
            bytes.resize(std::min(limit + 1, bytes.size() * 2));
        }
        const ssize_t got = ::read(fd, &bytes[length], bytes.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = path + ": cannot be read (" + std::strerror(errno) + ")";
            bytes.clear();
            return false;
        }
        if (got == 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    bytes.resize(length);
    if (length > limit) {
        reason = path + ": larger than " + std::to_string(limit) + " bytes";
        bytes.clear();
        return false;
    }
    return true;
}

bool InputFile::openStream(std::ifstream& stream) const {
    if (fd < 0)
        return false;
    stream.open(descriptorPath(fd), std::ios::binary);
    return stream.is_open();
}

bool readInputFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& reason, const char* kind) {
    InputFile file;
    return file.open(path, limit, reason, kind) && file.readAll(bytes, reason);
}

std::string descriptorPath(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}
