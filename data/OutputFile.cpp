#include "data/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// The file a write to path replaces: path itself, or what it links to.
bool resolveTarget(const std::string& path, std::string& resolved, std::string& error) {
    std::error_code code;
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(target, code))) {
        target = fs::canonical(target, code);
        if (code) {
            error = "cannot follow the link " + path + ": " + code.message();
            return false;
        }
    }
    const fs::file_status status = fs::status(target, code);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = path + " exists and is not a regular file";
        return false;
    }
    resolved = target.string();
    return true;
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
        descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
        if (::stat(target.c_str(), &replaced) == 0 &&
            ::fchmod(descriptor, replaced.st_mode & 07777) != 0) {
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
