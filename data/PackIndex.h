#pragma once

#include "data/PackWalker.h"

#include <cstdint>
#include <istream>
#include <vector>

// Where an entry's bytes are in the pack, as its checked header gave them.
struct PackEntryPlace {
    std::int64_t dataOffset = 0;
    std::int64_t storedSize = 0;
    std::int64_t unpackedSize = 0;
};

// Tells one file from another, and a file from itself once rewritten.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedSeconds == other.modifiedSeconds &&
               modifiedNanoseconds == other.modifiedNanoseconds;
    }
};

// The outcome of looking a name up in a pack: there, not there (the folder may have it), or the
// pack is broken for this name.
enum class PackLookup { Found, Absent, Broken };

// The pack's entries for the names the game opens, from one walk over the whole file, so that
// opening each of them does not rescan the pack. Holds at most one place per known name (the
// first, as a scan would find it), however many entries the pack has.
class PackIndex {
  public:
    // Walks the pack in file, of length bytes, from its start, and remembers it as the index of
    // the file identified by source; false (and nothing indexed) when the signature is wrong.
    bool build(std::istream& file, std::int64_t length, const FileIdentity& source);
    // Whether the index was built from the file identified by source as it is now.
    bool indexes(const FileIdentity& source) const { return ready && source == indexed; }
    // Forgets the index.
    void clear() { ready = false; }
    // Whether nameHash is one the index keeps; others must be found by walking the pack.
    static bool covers(std::uint32_t nameHash);
    // Finds a covered name the way a scan from the start would: the first entry with the hash,
    // else Absent when the walk ended at the end of the file, in a partial last header or at
    // another entry reaching past the end, and Broken at any other fault.
    PackLookup find(std::uint32_t nameHash, PackEntryPlace& place) const;
    // The same decision for a scan that stopped at fault without finding nameHash.
    static PackLookup endOfScan(PackFault fault, std::uint32_t faultHash, std::uint32_t nameHash);

  private:
    struct Slot {
        std::uint32_t nameHash = 0;
        bool found = false;
        PackEntryPlace place;
    };

    std::vector<Slot> slots; // one per known name, in knownEntryNames() order
    PackFault fault = PackFault::None;
    std::uint32_t faultHash = 0; // the offending header's hash, after a size fault or PastEnd
    FileIdentity indexed;
    bool ready = false;
};
