#pragma once

#include <string>

// A file written whole or not at all. The bytes go to a new temporary file beside the target,
// which takes the target's place only when commit succeeds; until then, and after any failure,
// whatever was at the target stays as it was, and the temporary is removed when the OutputFile
// goes. Every program that writes a file the user names writes it through this.
class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes the temporary unless it was committed.
    ~OutputFile();

    // Prepares to replace target: false (error set) when target exists and is not a regular file
    // or a link to one (a folder, a device, a FIFO), or when no file can be made beside it. A link
    // is followed: its file is replaced and the link stays; but not a link in a sticky folder open
    // to everyone (/tmp) whose owner is neither the user nor the folder's, as the kernel's rule
    // for such folders would not. The temporary is readable by the user alone until commit.
    bool open(const std::string& target, std::string& error);
    // Appends bytes; false (error set) when the disk is full or the file would pass the size the
    // process may write.
    bool write(const std::string& bytes, std::string& error);
    // Flushes the file, gives it the mode of the file it replaces (a new file gets the usual mode
    // for the umask) and renames it over the target; false (error set) when any step fails.
    bool commit(std::string& error);

    // Where the bytes go until commit, for writers that open the file themselves.
    const std::string& temporaryPath() const { return temporary; }

  private:
    std::string target;    // the file to replace, links followed
    std::string temporary; // empty when none is held
    int descriptor = -1;
    bool committed = false;
};

// Writes bytes to target through an OutputFile.
bool writeWholeFile(const std::string& target, const std::string& bytes, std::string& error);

// True when both paths name one existing file (the same device and inode, links followed), so a
// program can refuse to write its output over one of its inputs.
bool isSameFile(const std::string& first, const std::string& second);

// Makes writing past the process's file-size limit fail with EFBIG instead of ending the process
// with SIGXFSZ, so the writer can clean up and say why. Call once at the start of a program.
void reportFileSizeLimitAsError();
