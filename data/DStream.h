#pragma once

#include "data/PackIndex.h"

#include <SFML/System/InputStream.hpp>

#include <fstream>
#include <string>

// The one asset stream: an entry of "<baseName>.pak" found by its name hash, or, when the pack
// lacks it, the plain file "<baseName>/<name>". Open an entry, then hand the stream to a loader.
class DStream : public sf::InputStream {
  public:
    explicit DStream(const std::string& baseName = "data");
    ~DStream() override;

    // Copies up to size entry bytes into data; returns the count delivered (0 at the end), or -1.
    // A compressed entry can only be read whole, in one call of exactly getSize() bytes.
    sf::Int64 read(void* data, sf::Int64 size) override;
    // Moves the read position inside the entry; returns it, or -1 when refused.
    // A compressed entry can only seek to 0.
    sf::Int64 seek(sf::Int64 position) override;
    // Returns the read position, counted in stored bytes.
    sf::Int64 tell() override;
    // Returns the number of bytes a whole read of the entry delivers.
    sf::Int64 getSize() override;

    // Makes name the current entry; true when it is ready to be read from its start. False when
    // neither pack nor folder has it, when the entry found is larger than entrySizeLimit(name),
    // and without trying the folder on a broken pack (bad signature, impossible sizes) or a pack
    // path that is not a regular file. The pack is walked once and then opened from its index
    // until the file changes. A read that fails in the file fails every later read and seek
    // until the next successful open.
    bool open(const std::string& name);
    // Points the stream at another pack and folder; closes any open entry.
    void setBaseName(const std::string& name);

    std::string baseName;
    std::ifstream file;
    sf::Int64 dataOffset = 0;
    sf::Int64 storedSize = 0;
    sf::Int64 unpackedSize = 0;
    sf::Int64 position = 0;

  private:
    sf::Int64 readStored(void* data, sf::Int64 size);
    sf::Int64 readCompressed(void* data, sf::Int64 size);
    PackLookup findInPack(std::uint32_t nameHash, const FileIdentity& pack, PackEntryPlace& place);
    PackLookup scanPack(std::uint32_t nameHash, PackEntryPlace& place);
    bool openPlainFile(const std::string& name);
    void useEntry(sf::Int64 offset, sf::Int64 stored, sf::Int64 unpacked);
    bool withinLimit(const std::string& name) const;
    void close();

    PackIndex index;
    bool packOpen = false; // file is the pack, kept open between entries
    FileIdentity openPack; // the pack's identity when it was opened
};
