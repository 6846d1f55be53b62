#pragma once

#include <mutex>
#include <sstream>
#include <streambuf>

// While it lives, what the sound libraries print is dropped: SFML's error stream and the process's
// standard error, where the audio back ends write directly. Without a sound device they would
// print dozens of lines for each attempt; the game says it once instead. Standard error is the
// whole process's, so whatever else is printed meanwhile goes too (the OpenGL context is made
// beside the audio device): keep it to the making of the devices and the Game. The device is
// opened on a thread of its own while the game runs, so standardErrorLock() is held meanwhile:
// the loop takes it before it says anything there, and waits instead of being dropped.
class QuietAudio {
  public:
    QuietAudio();
    ~QuietAudio();
    QuietAudio(const QuietAudio&) = delete;
    QuietAudio& operator=(const QuietAudio&) = delete;

  private:
    std::unique_lock<std::mutex> hold;
    std::ostringstream dropped;
    std::streambuf* sfmlErrors = nullptr;
    int savedStandardError = -1;
};

// Held while standard error goes nowhere.
std::mutex& standardErrorLock();

// The one line the game prints when it runs without sound.
extern const char* const noSoundMessage;
