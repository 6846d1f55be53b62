/*
 * Builds pack contents in memory, from a header up to compressed entries, and writes very large
 * packs to disk as sparse files. The pieces nest: compressedEntry() deflates its text and hands it
 * to entry(), which puts a header() in front, and pack() prefixes the joined entries.
 */
#include "support/PackBytes.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace packtest {

std::string header(std::uint32_t nameHash, std::int64_t storedSize, std::int64_t unpackedSize) {
    PackEntryHeader fields;
    fields.nameHash = nameHash;
    fields.storedSize = storedSize;
    fields.unpackedSize = unpackedSize;
    unsigned char bytes[packHeaderSize];
    encodeHeader(fields, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), packHeaderSize);
}

std::string entry(const std::string& name, const std::string& body, std::int64_t unpackedSize) {
    // The stored size is measured from body but unpackedSize is written as given, so a case can
    // claim a length that does not match.
    return header(hashName(name), static_cast<std::int64_t>(body.size()), unpackedSize) + body;
}

std::string deflated(const std::string& text) {
    // Room for the worst case; compress2 then sets length to the bytes it wrote, and resize drops
    // the rest.
    uLongf length = compressBound(text.size());
    std::string out(length, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &length,
              reinterpret_cast<const Bytef*>(text.data()), text.size(), Z_BEST_COMPRESSION);
    out.resize(length);
    return out;
}

std::string compressedEntry(const std::string& name, const std::string& text) {
    return entry(name, deflated(text), static_cast<std::int64_t>(text.size()));
}

std::string pack(const std::string& entries) {
    return std::string("PAK*") + entries;
}

std::string sampleText(std::size_t length, unsigned seed) {
    std::string text;
    unsigned value = seed;
    while (text.size() < length) {
        value = value * 1103515245u + 12345u;
        // The literal has 26 characters, so the index stays within 0 to 25. Seed 1 gives
        // 1103527590 first, shifted to 16838, index 16: 't'. The same seed repeats the same text.
        text += "room door key potion rune "[(value >> 16) % 26];
    }
    return text;
}

void writeSparsePack(const std::string& path, std::int64_t emptyEntries,
                     const std::string& entries) {
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(packSignature, sizeof packSignature);
    }
    // The first stream is closed by now, so the signature is in the file before it grows; the
    // added bytes read as zeros, and append mode then writes after them.
    std::filesystem::resize_file(path, std::uintmax_t(sizeof packSignature) +
                                           std::uintmax_t(emptyEntries) * packHeaderSize);
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file.write(entries.data(), static_cast<std::streamsize>(entries.size()));
}

} // namespace packtest
