#pragma once

// Builds packs byte by byte for the pack, stream and hostile-data tests.

#include "data/PackFormat.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <string>

namespace packtest {

using support::readFile;
using support::TempFolder;

std::string header(std::uint32_t nameHash, std::int64_t storedSize, std::int64_t unpackedSize);
// A header with the given sizes followed by body.
std::string entry(const std::string& name, const std::string& body, std::int64_t unpackedSize = 0);
// A complete zlib stream of text.
std::string deflated(const std::string& text);
// A compressed entry of text with exact lengths.
std::string compressedEntry(const std::string& name, const std::string& text);
// The signature followed by the given entries.
std::string pack(const std::string& entries);
// Writes a pack to path of emptyEntries entries with no name and no bytes (headers of zeros,
// left as a hole the file system need not store), then the given entries: gigabytes that take
// a few kilobytes of disk.
void writeSparsePack(const std::string& path, std::int64_t emptyEntries,
                     const std::string& entries);
// Text of the given length that does not repeat too simply.
std::string sampleText(std::size_t length, unsigned seed = 1);

} // namespace packtest
