#pragma once

#include "app/SoundId.h"
#include "data/DStream.h"
#include "data/WavReader.h"

#include <array>
#include <exception>
#include <string>
#include <thread>

// Reads and checks every sound on a thread of its own, from a stream of its own over the
// same pack and folder, while the caller loads what needs the OpenGL context. They need none,
// and the start then waits for the slower of the two instead of both in turn. Without a thread
// to be had, the sounds are read at once in the caller's.
class SoundCheck {
  public:
    SoundCheck(const std::string& baseName, std::array<WavSamples, soundCount>& samples);
    // Waits for the thread: a start that fails before finish leaves nothing running.
    ~SoundCheck();
    SoundCheck(const SoundCheck&) = delete;
    SoundCheck& operator=(const SoundCheck&) = delete;

    // Waits for the sounds; true when every one was read and is one the audio library takes.
    // What the reading threw (running out of memory) is thrown here, in the caller's thread.
    bool finish();

  private:
    void run() noexcept;

    DStream stream;
    std::array<WavSamples, soundCount>& samples;
    bool good = false;
    std::exception_ptr failure;
    std::thread worker;
};
