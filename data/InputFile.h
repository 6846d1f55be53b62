#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <fstream>
#include <string>

// Reading a file the user or the data names, as every program does: the file is opened once
// (never waiting on a FIFO or a device), checked on the descriptor that was opened, and read from
// that descriptor. A check by name followed by an open by name would let the file be swapped in
// between, for a FIFO that blocks the reader for good.

// An open descriptor on a regular file, closed when it goes.
class InputFile {
  public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Opens path for reading; false, with a reason that starts with the path, when it cannot be
    // opened, is a folder ("is a folder, not a KIND"), a FIFO, a device or a socket, or holds
    // more than limit bytes.
    bool open(const std::string& path, std::size_t limit, std::string& reason,
              const char* kind = "file");
    // Reads everything from where the descriptor stands, up to the limit; false, with a reason,
    // on a read error or when the file has grown past the limit since it was opened. Only what
    // the file holds is held in memory, never the limit.
    bool readAll(std::string& bytes, std::string& reason);
    // Opens stream on the very file that was checked (through /proc/self/fd), for readers that
    // take a stream; false when the stream cannot be opened.
    bool openStream(std::ifstream& stream) const;

    // True after an open that failed because nothing has the path.
    bool missing() const { return absent; }
    const struct stat& status() const { return info; }

  private:
    int fd = -1;
    struct stat info {};
    std::size_t limit = 0;
    bool absent = false;
    std::string path;
};

// Opens, checks and reads path whole in one go: InputFile::open then readAll.
bool readInputFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& reason, const char* kind = "file");

// The path of an open descriptor for a library that opens files by name ("/proc/self/fd/N").
std::string descriptorPath(int descriptor);
