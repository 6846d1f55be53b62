#pragma once

// Builds packs byte by byte and temp folders for the pack and stream tests.

#include "data/PackFormat.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace packtest {

// A fresh, empty folder removed again when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes bytes to path (relative to the folder), creating parent folders.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string operator/(const std::string& relative) const { return (path / relative).string(); }

    std::filesystem::path path;
};

std::string header(std::uint32_t nameHash, std::int64_t storedSize, std::int64_t unpackedSize);
// A header with the given sizes followed by body.
std::string entry(const std::string& name, const std::string& body, std::int64_t unpackedSize = 0);
// A complete zlib stream of text.
std::string deflated(const std::string& text);
// A compressed entry of text with exact lengths.
std::string compressedEntry(const std::string& name, const std::string& text);
// The signature followed by the given entries.
std::string pack(const std::string& entries);
// Text of the given length that does not repeat too simply.
std::string sampleText(std::size_t length, unsigned seed = 1);
std::string readFile(const std::string& path);

} // namespace packtest
