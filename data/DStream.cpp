#include "data/DStream.h"

// Skeleton: filled in by the pack work.
DStream::DStream(const std::string& name) : baseName(name) {}
DStream::~DStream() = default;
sf::Int64 DStream::read(void*, sf::Int64) { return -1; }
sf::Int64 DStream::seek(sf::Int64) { return -1; }
sf::Int64 DStream::tell() { return position; }
sf::Int64 DStream::getSize() { return unpackedSize != 0 ? unpackedSize : storedSize; }
bool DStream::open(const std::string&) { return false; }
void DStream::setBaseName(const std::string& name) {
    if (file.is_open())
        file.close();
    baseName = name;
}
