#include "data/DStream.h"

#include "data/AssetLimits.h"
#include "data/InputFile.h"
#include "data/PackFormat.h"
#include "data/PackWalker.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace {

// One read never moves more than this, the most the 32-bit counts of the inflater allow.
constexpr sf::Int64 readLimit = packCompressedLimit - 1;

// The length of an open file, leaving it at its start; -1 when it cannot be told.
sf::Int64 fileLength(std::ifstream& file) {
    file.seekg(0, std::ios::end);
    sf::Int64 length = file.tellg();
    file.seekg(0, std::ios::beg);
    return file ? length : -1;
}

FileIdentity identityOf(const struct stat& info) {
    FileIdentity identity;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.size = static_cast<std::int64_t>(info.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return identity;
}

} // namespace

DStream::DStream(const std::string& name) : baseName(name) {}

DStream::~DStream() = default;

sf::Int64 DStream::read(void* data, sf::Int64 size) {
    if (!file.is_open() || file.fail() || size < 0)
        return -1;
    return unpackedSize != 0 ? readCompressed(data, size) : readStored(data, size);
}

sf::Int64 DStream::readStored(void* data, sf::Int64 size) {
    sf::Int64 count = std::min(std::min(size, storedSize - position), readLimit);
    file.read(static_cast<char*>(data), count);
    if (!file)
        return -1;
    position += count;
    return count;
}

sf::Int64 DStream::readCompressed(void* data, sf::Int64 size) {
    if (size != unpackedSize)
        return -1;
    // The stored size was checked against the pack's length at open, so this buffer is never
    // larger than the file itself.
    std::vector<Bytef> packed(static_cast<std::size_t>(storedSize - position));
    file.read(reinterpret_cast<char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    if (!file)
        return -1;
    position = storedSize;
    if (packed.empty())
        return -1;

    z_stream inflater = {};
    if (inflateInit(&inflater) != Z_OK)
        return -1;
    inflater.next_in = packed.data();
    inflater.avail_in = static_cast<uInt>(packed.size());
    inflater.next_out = static_cast<Bytef*>(data);
    inflater.avail_out = static_cast<uInt>(unpackedSize);
    int result = inflate(&inflater, Z_FINISH);
    // A stream that ends short of the declared length is as wrong as one that runs over it, and
    // bytes left over after the stream's end mean the entry is not what the packer wrote.
    bool whole = result == Z_STREAM_END && inflater.avail_out == 0 && inflater.avail_in == 0;
    inflateEnd(&inflater);
    return whole ? unpackedSize : -1;
}

sf::Int64 DStream::seek(sf::Int64 target) {
    if (!file.is_open() || file.fail())
        return -1;
    if (target < 0 || target > storedSize)
        return -1;
    if (unpackedSize != 0 && target != 0)
        return -1;
    file.seekg(dataOffset + target, std::ios::beg);
    if (!file)
        return -1;
    position = target;
    return target;
}

sf::Int64 DStream::tell() {
    return position;
}

sf::Int64 DStream::getSize() {
    return unpackedSize != 0 ? unpackedSize : storedSize;
}

bool DStream::open(const std::string& name) {
    const std::string packPath = baseName + ".pak";
    // Opened once and checked on the descriptor: a FIFO would block an open by name for ever,
    // and a device or a folder has no honest length.
    InputFile opened;
    std::string reason;
    if (!opened.open(packPath, std::numeric_limits<std::size_t>::max() / 2, reason)) {
        close();
        return opened.missing() && openPlainFile(name);
    }
    // The pack stays open from one entry to the next while it is the same file as it was.
    const FileIdentity pack = identityOf(opened.status());
    if (!packOpen || !(openPack == pack)) {
        close();
        if (!opened.openStream(file))
            return openPlainFile(name);
        packOpen = true;
        openPack = pack;
    }
    file.clear();

    PackEntryPlace place;
    const PackLookup found = findInPack(hashName(name), pack, place);
    if (found == PackLookup::Found) {
        useEntry(place.dataOffset, place.storedSize, place.unpackedSize);
        // The walk that built the index may have left the file at its end.
        file.clear();
        file.seekg(place.dataOffset, std::ios::beg);
        if (file && withinLimit(name))
            return true;
    }
    close();
    return found == PackLookup::Absent && openPlainFile(name);
}

PackLookup DStream::findInPack(std::uint32_t nameHash, const FileIdentity& pack,
                               PackEntryPlace& place) {
    if (!PackIndex::covers(nameHash))
        return scanPack(nameHash, place);
    if (!index.indexes(pack)) {
        sf::Int64 packLength = fileLength(file);
        if (!index.build(file, packLength, pack))
            return PackLookup::Broken;
    }
    return index.find(nameHash, place);
}

PackLookup DStream::scanPack(std::uint32_t nameHash, PackEntryPlace& place) {
    sf::Int64 packLength = fileLength(file);
    PackWalker walker(file, packLength);
    if (packLength < 0 || !walker.start())
        return PackLookup::Broken;
    while (walker.next()) {
        if (walker.header.nameHash == nameHash) {
            place = {walker.dataOffset, walker.header.storedSize, walker.header.unpackedSize};
            return PackLookup::Found;
        }
        if (!walker.skip())
            return PackLookup::Broken;
    }
    return PackIndex::endOfScan(walker.fault, walker.header.nameHash, nameHash);
}

void DStream::setBaseName(const std::string& name) {
    close();
    index.clear();
    baseName = name;
}

bool DStream::openPlainFile(const std::string& name) {
    // A directory opens like a file here but has no honest length to report.
    const std::string path = baseName + "/" + name;
    InputFile opened;
    std::string reason;
    if (!opened.open(path, std::numeric_limits<std::size_t>::max() / 2, reason) ||
        !opened.openStream(file))
        return false;
    sf::Int64 length = file.is_open() ? fileLength(file) : -1;
    if (length < 0) {
        close();
        return false;
    }
    useEntry(0, length, 0);
    if (withinLimit(name))
        return true;
    close();
    return false;
}

void DStream::useEntry(sf::Int64 offset, sf::Int64 stored, sf::Int64 unpacked) {
    dataOffset = offset;
    storedSize = stored;
    unpackedSize = unpacked;
    position = 0;
}

bool DStream::withinLimit(const std::string& name) const {
    const sf::Int64 limit = entrySizeLimit(name);
    if (unpackedSize == 0)
        return storedSize <= limit;
    // Deflate never grows what it is given by more than compressBound allows.
    return unpackedSize <= limit &&
           storedSize <= static_cast<sf::Int64>(compressBound(static_cast<uLong>(limit)));
}

void DStream::close() {
    if (file.is_open())
        file.close();
    file.clear();
    packOpen = false;
}
