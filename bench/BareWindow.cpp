// The bare program the game is measured against: the game's window (same size, style, context
// settings and view, the mouse cursor hidden), one textured picture drawn over the logical
// screen, presented.
//   valdrune_bench_bare_window FD            one frame, then one byte to FD, and exit
//   valdrune_bench_bare_window FD idle S W   frames paced at 60 a second; after S seconds the
//                                            process CPU per wall second over W seconds to FD
// Built as valdrune_bench_bare_audio_linked it also links the audio library (and through it the
// codec libraries) as the game does, without using it: what loading them costs a start.
//   valdrune_bench_bare_audio_linked FD sound   after the frame, one short sound played and
//                                               mixed for a moment, then the byte: the least
//                                               a program that has played a sound holds
//   valdrune_bench_bare_audio_linked FD idle S W   the same sound first, then idle as above, the
//                                                  audio device open as in a player's session

#include "IdleMeter.h"

#include <SFML/Graphics.hpp>
#ifdef BARE_WITH_AUDIO_LIBRARIES
#include <SFML/Audio/Listener.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <cmath>
#include <vector>

// A quarter of a second of a quiet tone, 22050 samples a second, played on one channel.
static bool playOneSound() {
    std::vector<sf::Int16> samples(22050 / 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<sf::Int16>(3000.0 * std::sin(double(i) * 0.06));
    static sf::SoundBuffer buffer;
    static sf::Sound sound;
    if (!buffer.loadFromSamples(samples.data(), samples.size(), 1, 22050))
        return false;
    sound.setBuffer(buffer);
    sound.play();
    sf::sleep(sf::milliseconds(300));
    return true;
}
#endif

#include <cstdlib>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const int fd = std::atoi(argv[1]);
#ifdef BARE_WITH_AUDIO_LIBRARIES
    // Never true: a call the linker has to keep, so the library is loaded before main.
    if (argc > 99)
        sf::Listener::setGlobalVolume(100.f);
#endif
    const bool idle = argc >= 5 && std::string(argv[2]) == "idle";
    const bool sound = argc >= 3 && std::string(argv[2]) == "sound";

    sf::RenderWindow window(sf::VideoMode(768, 576, 32), "Valdrune",
                            sf::Style::Titlebar | sf::Style::Close,
                            sf::ContextSettings(0, 0, 0, 2, 0));
    window.setVerticalSyncEnabled(true);
    window.setMouseCursorVisible(false);
    sf::View view(sf::FloatRect(0.f, 0.f, 256.f, 192.f));
    window.setView(view);
    sf::Image pixels;
    pixels.create(256, 192, sf::Color(40, 80, 120));
    sf::Texture texture;
    if (!texture.loadFromImage(pixels))
        return 4;
    const sf::Sprite picture(texture);

    if (idle) {
#ifdef BARE_WITH_AUDIO_LIBRARIES
        if (!playOneSound())
            return 4;
#endif
        window.setFramerateLimit(60);
        measureIdleThenExit(fd, std::atof(argv[3]), std::atof(argv[4]));
    }
    for (;;) {
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        window.clear(sf::Color::Black);
        window.draw(picture);
        window.display();
        if (!idle) {
#ifdef BARE_WITH_AUDIO_LIBRARIES
            if (sound && !playOneSound())
                return 4;
#else
            if (sound)
                return 2;
#endif
            const char done = 1;
            if (write(fd, &done, 1) != 1)
                return 3;
            _exit(0);
        }
    }
}
