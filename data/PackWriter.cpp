#include "data/PackWriter.h"

#include "data/AssetLimits.h"
#include "data/InputFile.h"
#include "data/OutputFile.h"
#include "data/PackWalker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

bool PackWriter::open(const std::string& path) {
    file.open(path, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
        error = "cannot create " + path;
        return false;
    }
    file.write(packSignature, sizeof packSignature);
    return true;
}

bool PackWriter::addStored(const std::string& name, const std::string& bytes) {
    PackEntryHeader header;
    header.nameHash = hashName(name);
    header.storedSize = static_cast<std::int64_t>(bytes.size());
    return addEntry(header, bytes);
}

bool PackWriter::addCompressed(const std::string& name, const std::string& bytes) {
    if (bytes.empty())
        return addStored(name, bytes);
    if (static_cast<std::int64_t>(bytes.size()) >= packCompressedLimit) {
        error = name + " is too large to compress (2 GiB or more)";
        return false;
    }
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::string packed(length, '\0');
    int result = compress2(reinterpret_cast<Bytef*>(&packed[0]), &length,
                           reinterpret_cast<const Bytef*>(bytes.data()),
                           static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    if (result != Z_OK || static_cast<std::int64_t>(length) >= packCompressedLimit) {
        error = "cannot compress " + name;
        return false;
    }
    packed.resize(length);
    PackEntryHeader header;
    header.nameHash = hashName(name);
    header.storedSize = static_cast<std::int64_t>(packed.size());
    header.unpackedSize = static_cast<std::int64_t>(bytes.size());
    return addEntry(header, packed);
}

bool PackWriter::addEntry(const PackEntryHeader& header, const std::string& body) {
    errno = 0;
    unsigned char bytes[packHeaderSize];
    encodeHeader(header, bytes);
    file.write(reinterpret_cast<const char*>(bytes), packHeaderSize);
    file.write(body.data(), static_cast<std::streamsize>(body.size()));
    if (!file) {
        error = writeFailure();
        return false;
    }
    return true;
}

std::string PackWriter::writeFailure() {
    // The stream keeps no reason, but the write(2) that failed under it left errno set.
    const int reason = errno;
    return reason == 0 ? "write failed"
                       : std::string("write failed (") + std::strerror(reason) + ")";
}

bool PackWriter::close() {
    errno = 0;
    file.close();
    if (file.fail()) {
        if (error.empty())
            error = writeFailure();
        return false;
    }
    return true;
}

bool packStoresUncompressed(const std::string& fileName) {
    std::string extension = fs::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".wav";
}

namespace {

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Whether the regular file at path starts with the pack signature; read without blocking, as a
// FIFO may have taken its place.
bool holdsAPack(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    char signature[sizeof packSignature] = {};
    struct stat info = {};
    const bool pack = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      ::read(fd, signature, sizeof signature) == sizeof signature &&
                      std::equal(signature, signature + sizeof signature, packSignature);
    ::close(fd);
    return pack;
}

// The regular files directly in folder, sorted by name, leaving out the folders below (which are
// not packed) and a pack already at outPath; anything else there is refused by name, as it has no
// bytes to pack or would block the read. outPath being any other file of the folder is refused:
// the pack would replace one of its own inputs and leave it out.
bool filesToPack(const std::string& folder, const std::string& outPath,
                 std::vector<std::string>& names, std::string& error) {
    std::error_code code;
    fs::directory_iterator it(folder, code);
    if (code) {
        error = "cannot read folder " + folder + ": " + code.message();
        return false;
    }
    for (const fs::directory_entry& item : it) {
        std::error_code ignored;
        const fs::file_status status = fs::status(item.path(), ignored);
        if (fs::is_directory(status))
            continue;
        if (isSameFile(item.path().string(), outPath)) {
            if (holdsAPack(item.path().string()))
                continue; // an earlier run's pack, to be replaced
            error = outPath + " is one of the files to pack (" + item.path().string() + ")";
            return false;
        }
        if (!fs::is_regular_file(status)) {
            error = item.path().string() + " is not a regular file";
            return false;
        }
        // The reader refuses a pack of more entries: refused here before a byte is written.
        if (std::int64_t(names.size()) == packEntryLimit) {
            error = folder + " holds more than " + std::to_string(packEntryLimit) +
                    " files, the most a pack may hold";
            return false;
        }
        names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return true;
}

// Checks the open file at path before a byte of it is read: a regular file no larger than the
// cap for name. Its size goes to size.
bool checkEntryFile(int fd, const std::string& path, const std::string& name, std::int64_t& size,
                    std::string& error) {
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        error = systemError("cannot read", path);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
        return false;
    }
    size = static_cast<std::int64_t>(info.st_size);
    if (size > entrySizeLimit(name)) {
        error = path + " is too large: " + std::to_string(size) +
                " bytes, and the game reads at most " + std::to_string(entrySizeLimit(name)) +
                " from a file of its kind";
        return false;
    }
    return true;
}

// Reads exactly size bytes, then makes sure nothing follows: a file that changes under the read
// is refused rather than packed half old, half new.
bool readExactly(int fd, const std::string& path, std::int64_t size, std::string& bytes,
                 std::string& error) {
    bytes.assign(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t count = ::read(fd, &bytes[got], bytes.size() - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            error = systemError("cannot read", path);
            return false;
        }
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    bytes.resize(got);
    if (got != static_cast<std::size_t>(size)) {
        error = path + " changed size while being read";
        return false;
    }
    return true;
}

// Reads the file at path into bytes once, after checking its kind and size; false with a
// one-line error naming the file on any failure.
bool readEntryFile(const std::string& path, const std::string& name, std::string& bytes,
                   std::string& error) {
    // Not blocking: a FIFO put there since the folder was listed must not hang the tool.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = systemError("cannot read", path);
        return false;
    }
    std::int64_t size = 0;
    const bool read =
        checkEntryFile(fd, path, name, size, error) && readExactly(fd, path, size, bytes, error);
    ::close(fd);
    return read;
}

// Two names with one hash would leave the second unreachable in the pack.
bool checkDistinctHashes(const std::vector<std::string>& names, std::string& error) {
    std::map<std::uint32_t, const std::string*> seen;
    for (const std::string& name : names) {
        auto [it, added] = seen.emplace(hashName(name), &name);
        if (!added) {
            error = *it->second + " and " + name + " share one name hash";
            return false;
        }
    }
    return true;
}

bool writePack(const std::string& packPath, const std::string& outPath, const std::string& folder,
               const std::vector<std::string>& names, std::string& error) {
    PackWriter writer;
    if (!writer.open(packPath)) {
        error = "cannot write " + outPath;
        return false;
    }
    for (const std::string& name : names) {
        std::string bytes;
        if (!readEntryFile((fs::path(folder) / name).string(), name, bytes, error))
            return false;
        bool added = packStoresUncompressed(name) ? writer.addStored(name, bytes)
                                                  : writer.addCompressed(name, bytes);
        if (!added) {
            error = writer.error + " on " + outPath;
            return false;
        }
    }
    if (!writer.close()) {
        error = writer.error + " on " + outPath;
        return false;
    }
    return true;
}

} // namespace

bool createPack(const std::string& outPath, const std::string& folder, std::string& error) {
    std::vector<std::string> names;
    if (!filesToPack(folder, outPath, names, error) || !checkDistinctHashes(names, error))
        return false;
    // The pack is written beside its place and moved there whole: a failure leaves whatever was
    // at outPath as it was.
    OutputFile written;
    return written.open(outPath, error) &&
           writePack(written.temporaryPath(), outPath, folder, names, error) &&
           written.commit(error);
}

bool listPack(const std::string& path, const std::function<void(const PackListEntry&)>& listed,
              std::string& error) {
    // Opened once and checked on the descriptor: a FIFO put there after a look by name would
    // hold the listing for ever.
    InputFile opened;
    std::string reason;
    std::ifstream file;
    if (!opened.open(path, std::numeric_limits<std::size_t>::max() / 2, reason) ||
        !opened.openStream(file)) {
        error = "cannot open " + path;
        return false;
    }
    const std::int64_t length = static_cast<std::int64_t>(opened.status().st_size);
    PackWalker walker(file, length);
    if (!walker.start()) {
        error = describePackFault(walker.fault);
        return false;
    }
    std::size_t index = 0;
    std::int64_t headerOffset = walker.dataOffset;
    for (;;) {
        ++index;
        headerOffset = walker.dataOffset;
        if (!walker.next())
            break;
        listed({walker.header, walker.dataOffset});
        if (!walker.skip())
            break;
    }
    if (walker.fault == PackFault::None)
        return true;
    char where[80];
    std::snprintf(where, sizeof where, " (entry %zu, header at offset %" PRId64 ")", index,
                  headerOffset);
    error = describePackFault(walker.fault) + where;
    return false;
}
