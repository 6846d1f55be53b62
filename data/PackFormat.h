#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pack file: the signature "PAK*", then entries back to back, each a 20-byte little-endian
// header (name hash, stored size, unpacked size; 0 = stored) followed by its bytes.
constexpr char packSignature[4] = {'P', 'A', 'K', '*'};
constexpr int packHeaderSize = 20;

// A compressed entry is read and inflated in one piece with 32-bit counts, so both of its
// lengths stay below this.
constexpr std::int64_t packCompressedLimit = std::int64_t(1) << 31;
// Deflate needs at least 2 bits for a 258-byte match, so no stream inflates to more than this
// many times its own length; a larger unpacked size cannot be genuine.
constexpr std::int64_t deflateMaxRatio = 1032;

struct PackEntryHeader {
    std::uint32_t nameHash = 0;
    std::int64_t storedSize = 0;
    std::int64_t unpackedSize = 0;
};

// djb2 over the name's bytes taken as signed chars, modulo 2^32.
std::uint32_t hashName(const std::string& name);

// Every entry name the game opens.
const std::vector<std::string>& knownEntryNames();
// The known name with this hash, or nullptr.
const std::string* knownEntryName(std::uint32_t nameHash);

// The header's 20 bytes, little-endian.
void encodeHeader(const PackEntryHeader& header, unsigned char bytes[packHeaderSize]);
PackEntryHeader decodeHeader(const unsigned char bytes[packHeaderSize]);
