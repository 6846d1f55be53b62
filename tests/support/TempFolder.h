#pragma once

#include <filesystem>
#include <string>

namespace support {

// A fresh, empty folder under the temporary folder, removed with everything in it when the
// object goes: also when a test fails half way, since a failed assertion returns through it.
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

// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

} // namespace support
