#pragma once

#include "data/PackFormat.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Writes a pack file: the signature, then each added entry in the order given.
class PackWriter {
  public:
    // Creates (or empties) the file at path and writes the signature; false when it cannot.
    bool open(const std::string& path);
    // Appends an entry holding bytes as they are.
    bool addStored(const std::string& name, const std::string& bytes);
    // Appends an entry holding bytes as one zlib stream; false (error set) when they or their
    // compressed form reach 2^31 bytes. Empty bytes are stored, as an unpacked size of 0 would
    // mark them anyway.
    bool addCompressed(const std::string& name, const std::string& bytes);
    // Flushes and closes the file; false when any write failed.
    bool close();

    std::string error; // one line on the last failure

  private:
    bool addEntry(const PackEntryHeader& header, const std::string& body);
    static std::string writeFailure();

    std::ofstream file;
};

// True for the files the game reads in pieces with seeks (pictures and sounds), which must be
// stored: a compressed entry can only be read whole.
bool packStoresUncompressed(const std::string& fileName);

// Packs every regular file directly in folder, in name order, into outPath (folders below are
// left out). False with a one-line error naming the file when the folder cannot be read, a file
// in it is not a regular file, is larger than entrySizeLimit allows or cannot be read, two names
// share a hash, outPath is one of those files (a pack already there is left out and replaced),
// outPath is something other than a regular file, or a write fails (a full disk, the process's
// file-size limit); outPath is then left as it was, and nothing the call created remains.
bool createPack(const std::string& outPath, const std::string& folder, std::string& error);

// One entry of a pack as listed.
struct PackListEntry {
    PackEntryHeader header;
    std::int64_t dataOffset = 0;
};

// Walks the pack at path checking every header, handing each entry to listed as it is reached
// (nothing is kept, however many there are); false with a one-line error naming the fault (and
// where it is) when the pack is not well formed, after the entries before it were listed.
bool listPack(const std::string& path, const std::function<void(const PackListEntry&)>& listed,
              std::string& error);
