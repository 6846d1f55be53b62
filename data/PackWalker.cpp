/*
 * Steps through a pack held in a borrowed stream, keeping dataOffset in step with the stream's own
 * position. A walk calls start once, then next and skip in turn until one returns false. Both
 * report through fault, so after a false the caller reads it to tell a clean end from a broken
 * pack.
 */
#include "data/PackWalker.h"

#include "data/AssetLimits.h"

#include <algorithm>

std::string describePackFault(PackFault fault) {
    switch (fault) {
    case PackFault::None:
        return "no fault";
    case PackFault::BadSignature:
        return "bad signature (not a pack)";
    case PackFault::TruncatedHeader:
        return "truncated entry header";
    case PackFault::NegativeStoredSize:
        return "negative stored size";
    case PackFault::NegativeUnpackedSize:
        return "negative unpacked size";
    case PackFault::CompressedTooLarge:
        return "compressed entry of 2 GiB or more";
    case PackFault::UnpackedTooLarge:
        return "unpacked size larger than its compressed bytes can hold";
    case PackFault::PastEnd:
        return "entry size reaches past the end of the file";
    case PackFault::TooManyEntries:
        return "more than " + std::to_string(packEntryLimit) + " entries";
    case PackFault::ReadError:
        return "read error";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "unknown fault";
}

PackWalker::PackWalker(std::istream& file, std::int64_t fileSize)
    : file(file), fileSize(fileSize) {}

bool PackWalker::start() {
    char signature[4] = {};
    file.read(signature, sizeof signature);
    if (file.gcount() != sizeof signature || !std::equal(signature, signature + 4, packSignature)) {
        fault = PackFault::BadSignature;
        return false;
    }
    // The first header starts at 4; next moves this to 24, and skipping a 10-byte entry moves it
    // to 34, the next header.
    dataOffset = sizeof signature;
    header = PackEntryHeader();
    return true;
}

bool PackWalker::next() {
    unsigned char bytes[packHeaderSize] = {};
    file.read(reinterpret_cast<char*>(bytes), packHeaderSize);
    std::streamsize got = file.gcount();
    if (got < packHeaderSize) {
        if (!file.eof())
            fault = PackFault::ReadError;
        else
            fault = got == 0 ? PackFault::None : PackFault::TruncatedHeader;
        return false;
    }
    // Tested after the read, so a pack of exactly packEntryLimit entries still ends cleanly. The
    // header refused here is not decoded: header keeps the previous entry.
    if (entries == packEntryLimit) {
        fault = PackFault::TooManyEntries;
        return false;
    }
    header = decodeHeader(bytes);
    ++entries;
    dataOffset += packHeaderSize;
    fault = checkHeader();
    return fault == PackFault::None;
}

PackFault PackWalker::checkHeader() const {
    if (header.storedSize < 0)
        return PackFault::NegativeStoredSize;
    if (header.unpackedSize < 0)
        return PackFault::NegativeUnpackedSize;
    if (header.unpackedSize != 0) {
        if (header.storedSize >= packCompressedLimit || header.unpackedSize >= packCompressedLimit)
            return PackFault::CompressedTooLarge;
        // The check above keeps storedSize below 2^31, so this product fits in 64 bits. Ten stored
        // bytes allow up to 10320 unpacked; zero stored bytes allow none.
        if (header.unpackedSize > header.storedSize * deflateMaxRatio)
            return PackFault::UnpackedTooLarge;
    }
    // Written as a subtraction: dataOffset + storedSize could overflow.
    if (header.storedSize > fileSize - dataOffset)
        return PackFault::PastEnd;
    return PackFault::None;
}

// Moves relative to the current position, so the entry's bytes must still be unread.
bool PackWalker::skip() {
    // A seek drops the file's buffer, so a pack of many small entries would cost a read each;
    // small entries are read past instead.
    constexpr std::int64_t readPastLimit = 4096;
    if (header.storedSize <= readPastLimit) {
        file.ignore(static_cast<std::streamsize>(header.storedSize));
        // Running out of bytes in ignore sets only eofbit, which the !file test below would miss.
        if (file.gcount() != header.storedSize) {
            fault = PackFault::ReadError;
            return false;
        }
    } else {
        file.seekg(header.storedSize, std::ios::cur);
    }
    if (!file) {
        fault = PackFault::ReadError;
        return false;
    }
    dataOffset += header.storedSize;
    return true;
}
