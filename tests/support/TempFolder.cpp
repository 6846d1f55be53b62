/*
 * Gives a test its own folder on disk and reads and writes files there as raw bytes.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace support {

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "valdrune-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters, so it needs a writable buffer ending
    // in a zero byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temp folder"); // fails the test that asked
    path = name.data();
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a failure here and does not throw it out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

void TempFolder::write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path target = path / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings and zero bytes as they are in the file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace support
