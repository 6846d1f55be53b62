#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pack file: the signature "PAK*", then entries back to back, each a 20-byte little-endian
// header (name hash, stored size, unpacked size; 0 = stored) followed by its bytes.
constexpr char packSignature[4] = {'P', 'A', 'K', '*'};
constexpr int packHeaderSize = 20;

struct PackEntryHeader {
    std::uint32_t nameHash = 0;
    std::int64_t storedSize = 0;
    std::int64_t unpackedSize = 0;
};

// djb2 over the name's bytes taken as signed chars, modulo 2^32.
std::uint32_t hashName(const std::string& name);

// Every entry name the game opens.
const std::vector<std::string>& knownEntryNames();
