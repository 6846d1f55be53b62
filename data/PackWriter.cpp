#include "data/PackWriter.h"

#include "data/PackWalker.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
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
    unsigned char bytes[packHeaderSize];
    encodeHeader(header, bytes);
    file.write(reinterpret_cast<const char*>(bytes), packHeaderSize);
    file.write(body.data(), static_cast<std::streamsize>(body.size()));
    if (!file) {
        error = "write failed";
        return false;
    }
    return true;
}

bool PackWriter::close() {
    file.close();
    if (file.fail()) {
        if (error.empty())
            error = "write failed";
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

// The regular files directly in folder, sorted by name, leaving out the pack being written.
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
        if (!item.is_regular_file(ignored) || fs::equivalent(item.path(), outPath, ignored))
            continue;
        names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return true;
}

bool readWholeFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    return !in.bad();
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

bool writePack(const std::string& outPath, const std::string& folder,
               const std::vector<std::string>& names, std::string& error) {
    PackWriter writer;
    if (!writer.open(outPath)) {
        error = writer.error;
        return false;
    }
    for (const std::string& name : names) {
        std::string bytes;
        if (!readWholeFile(fs::path(folder) / name, bytes)) {
            error = "cannot read " + (fs::path(folder) / name).string();
            return false;
        }
        bool added = packStoresUncompressed(name) ? writer.addStored(name, bytes)
                                                  : writer.addCompressed(name, bytes);
        if (!added) {
            error = writer.error;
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
    if (writePack(outPath, folder, names, error))
        return true;
    std::error_code ignored;
    fs::remove(outPath, ignored);
    return false;
}

bool listPack(const std::string& path, std::vector<PackListEntry>& entries, std::string& error) {
    std::error_code code;
    if (!fs::is_regular_file(path, code)) {
        error = "cannot open " + path;
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::int64_t length = static_cast<std::int64_t>(fs::file_size(path, code));
    if (!file.is_open() || code) {
        error = "cannot open " + path;
        return false;
    }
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
        entries.push_back({walker.header, walker.dataOffset});
        if (!walker.skip())
            break;
    }
    if (walker.fault == PackFault::None)
        return true;
    char where[80];
    std::snprintf(where, sizeof where, " (entry %zu, header at offset %" PRId64 ")", index,
                  headerOffset);
    error = std::string(describePackFault(walker.fault)) + where;
    return false;
}

std::string formatListLine(const PackListEntry& entry) {
    char line[64];
    std::snprintf(line, sizeof line, "%08" PRIx32 " %10" PRId64 " %10" PRId64,
                  entry.header.nameHash, entry.header.storedSize, entry.header.unpackedSize);
    const std::string* name = knownEntryName(entry.header.nameHash);
    return name ? std::string(line) + " " + *name : std::string(line);
}
