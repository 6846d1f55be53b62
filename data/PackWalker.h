#pragma once

#include "data/PackFormat.h"

#include <cstdint>
#include <istream>
#include <string>

// What makes a pack not well formed.
enum class PackFault {
    None,
    BadSignature,         // shorter than 4 bytes, or not "PAK*"
    TruncatedHeader,      // the file ends inside an entry header
    NegativeStoredSize,   // would move the scan backwards
    NegativeUnpackedSize, // not a length at all
    CompressedTooLarge,   // a compressed entry's length reaches 2^31
    UnpackedTooLarge,     // more than deflate can produce from the stored bytes
    PastEnd,              // the entry's bytes reach past the end of the file
    TooManyEntries,       // more entries than packEntryLimit
    ReadError,            // the file failed other than by ending
};

// One line naming the fault, for people.
std::string describePackFault(PackFault fault);

// Walks the entries of a pack in file order, one header at a time, checking each header before
// anyone trusts its sizes. It borrows the file and leaves it positioned where the walk stopped.
class PackWalker {
  public:
    // file must be open in binary mode at its start; fileSize is its length in bytes.
    PackWalker(std::istream& file, std::int64_t fileSize);

    // Reads the signature; false (fault set) when it is missing or wrong.
    bool start();
    // Reads and checks the next header; true when one is there, the file then standing at the
    // entry's first byte. False at the end of the file (fault None) or on a fault; after a size
    // fault or PastEnd, header holds the offending header. A header after the first
    // packEntryLimit is the fault TooManyEntries: a sparse file of millions of empty entries
    // takes little disk and would take minutes to walk.
    bool next();
    // Moves the file past the current entry's bytes to the next header; false on failure.
    bool skip();

    PackEntryHeader header;
    std::int64_t dataOffset = 0; // file offset of the current entry's first byte
    std::int64_t entries = 0;    // headers read so far
    PackFault fault = PackFault::None;

  private:
    PackFault checkHeader() const;

    std::istream& file;
    std::int64_t fileSize;
};
