#include "app/DeviceWarmUp.h"

#include "app/QuietAudio.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <thread>

namespace {

// The first sound object opens the audio device, and the last one to go closes it. Made before
// the Game, it goes after the Game at exit.
void holdAudioDevice() {
    static sf::SoundBuffer hold;
}

// Likewise the first OpenGL resource makes the shared context, and the last one ends it.
void holdGraphicsContext() {
    static sf::Texture hold;
}

} // namespace

bool warmUpDevices() {
    std::thread audio(holdAudioDevice);
    holdGraphicsContext();
    audio.join();
    return audioDeviceOpen();
}
