#pragma once

// What every program does with its standard streams at its start and at its end.

// Opens /dev/null on whichever of descriptors 0, 1 and 2 the program was started without, before
// anything else opens a file: the next file opened would take the free number, and the program's
// messages would go into it (into the X connection, say, or a file being written).
void openMissingStandardStreams();

// Flushes standard output at the end of a run and returns the status the program
// exits with: status itself, or 1 with a reason on standard error when the output was lost (a
// full disk, a closed pipe, /dev/full), so a caller never takes a cut listing for a whole one.
int finishStandardOutput(const char* program, int status);
