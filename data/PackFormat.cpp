/*
 * Turns entry names into 32-bit hashes, finds the known name behind a hash by hashing the list
 * until one matches, and converts entry headers to and from their 20 bytes. The encoder and
 * decoder use the same offsets, 0, 4 and 12, so the two must change together.
 */
#include "data/PackFormat.h"

#include "data/AssetNames.h"

std::uint32_t hashName(const std::string& name) {
    std::uint32_t hash = 5381;
    // Going through signed char keeps the hash the same whether plain char is signed or not: byte
    // 0xE9 adds -23, wrapping modulo 2^32.
    for (char c : name)
        hash = hash * 33 +
               static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    return hash;
}

const std::vector<std::string>& knownEntryNames() {
    // Built once, on the first call, and not changed afterwards, so the pointers knownEntryName
    // returns stay valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {asset::icon, asset::font, asset::animFont};
        for (std::size_t i = 0; i < asset::soundStems.size(); ++i)
            all.push_back(asset::soundFile(i));
        for (const char* name :
             {asset::title, asset::band, asset::intro, asset::win, asset::sprites, asset::dungeon})
            all.push_back(name);
        return all;
    }();
    return names;
}

const std::string* knownEntryName(std::uint32_t nameHash) {
    for (const std::string& name : knownEntryNames())
        if (hashName(name) == nameHash)
            return &name;
    return nullptr;
}

namespace {

// With count 4, 0x0102 becomes 02 01 00 00.
void putLittleEndian(std::uint64_t value, unsigned char* bytes, int count) {
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint64_t getLittleEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    // Starts at the last byte, the most significant, so bytes[0] ends up lowest.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

void encodeHeader(const PackEntryHeader& header, unsigned char bytes[packHeaderSize]) {
    putLittleEndian(header.nameHash, bytes, 4);
    putLittleEndian(static_cast<std::uint64_t>(header.storedSize), bytes + 4, 8);
    putLittleEndian(static_cast<std::uint64_t>(header.unpackedSize), bytes + 12, 8);
}

PackEntryHeader decodeHeader(const unsigned char bytes[packHeaderSize]) {
    PackEntryHeader header;
    header.nameHash = static_cast<std::uint32_t>(getLittleEndian(bytes, 4));
    header.storedSize = static_cast<std::int64_t>(getLittleEndian(bytes + 4, 8));
    header.unpackedSize = static_cast<std::int64_t>(getLittleEndian(bytes + 12, 8));
    return header;
}
