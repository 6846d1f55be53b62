#include "data/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// True when the kernel's own rule for a sticky folder open to everyone (such as /tmp) would refuse
// to follow the link there: a link is followed only when its owner is the user or the folder's.
// Followed by hand, as here, nothing else would stop a link another user planted.
bool plantedLink(const struct stat& link, const fs::path& folder) {
    struct stat status {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &status) != 0)
        return true;
    const bool shared = (status.st_mode & S_ISVTX) && (status.st_mode & S_IWOTH);
    return shared && link.st_uid != ::geteuid() && link.st_uid != status.st_uid;
}

// The file a write to path replaces: path itself, or what it links to, one link at a time.
bool resolveTarget(const std::string& path, std::string& resolved, std::string& error) {
    fs::path target = path;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                error = systemError("cannot look at", target.string());
                return false;
            }
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            if (!S_ISREG(status.st_mode)) {
                error = path + " exists and is not a regular file";
                return false;
            }
            break;
        }
        if (links == 40) {
            error = "cannot follow the link " + path + ": too many links";
            return false;
        }
        if (plantedLink(status, target.parent_path())) {
            error = "the link " + target.string() +
                    " belongs to another user in a shared folder: it is not followed";
            return false;
        }
        std::error_code code;
        const fs::path next = fs::read_symlink(target, code);
        if (code) {
            error = "cannot follow the link " + path + ": " + code.message();
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    resolved = target.lexically_normal().string();
    return true;
}

// The mode a new file gets: 0666 less the process's umask, read without changing it.
mode_t newFileMode() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    unsigned mask = 022;
    if (status) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &mask) == 1)
                break;
        std::fclose(status);
    }
    return 0666 & ~static_cast<mode_t>(mask);
}

} // namespace

OutputFile::~OutputFile() {
    if (descriptor >= 0)
        ::close(descriptor);
    if (!temporary.empty() && !committed)
        ::unlink(temporary.c_str());
}

bool OutputFile::open(const std::string& path, std::string& error) {
    if (!resolveTarget(path, target, error))
        return false;
    fs::path folder = fs::path(target).parent_path();
    if (folder.empty())
        folder = ".";
    const std::string stem =
        "." + fs::path(target).filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";
    // Made exclusively, so nothing that was there is ever taken over.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = (folder / (stem + std::to_string(attempt))).string();
        // Readable by the user alone until commit gives it its mode: the bytes of a private file
        // being replaced are never open to others on the way.
        descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            temporary = candidate;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    error = systemError("cannot create a file beside", path);
    return false;
}

bool OutputFile::write(const std::string& bytes, std::string& error) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            error = systemError("cannot write", target);
            return false;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool OutputFile::commit(std::string& error) {
    if (descriptor < 0 && temporary.empty()) {
        error = "nothing to write to " + target;
        return false;
    }
    if (descriptor >= 0) {
        struct stat replaced;
        const mode_t mode =
            ::stat(target.c_str(), &replaced) == 0 ? replaced.st_mode & 07777 : newFileMode();
        if (::fchmod(descriptor, mode) != 0) {
            error = systemError("cannot keep the mode of", target);
            return false;
        }
        const bool synced = ::fsync(descriptor) == 0;
        const bool closed = ::close(descriptor) == 0;
        descriptor = -1;
        if (!synced || !closed) {
            error = systemError("cannot write", target);
            return false;
        }
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = systemError("cannot replace", target);
        return false;
    }
    committed = true;
    return true;
}

bool writeWholeFile(const std::string& target, const std::string& bytes, std::string& error) {
    OutputFile file;
    return file.open(target, error) && file.write(bytes, error) && file.commit(error);
}

bool isSameFile(const std::string& first, const std::string& second) {
    struct stat a, b;
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void reportFileSizeLimitAsError() {
    std::signal(SIGXFSZ, SIG_IGN);
}
