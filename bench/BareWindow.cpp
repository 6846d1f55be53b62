// The least a start can do: open the game's window (same size, style and context settings),
// present one black frame, and write one byte to the file descriptor named by its argument.

#include <SFML/Graphics.hpp>

#include <cstdlib>

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    sf::ContextSettings settings(0, 0, 0, 2, 0);
    sf::RenderWindow window(sf::VideoMode(768, 576, 32), "Valdrune",
                            sf::Style::Titlebar | sf::Style::Close, settings);
    window.setVerticalSyncEnabled(true);
    window.clear(sf::Color::Black);
    window.display();
    const char done = 1;
    if (write(std::atoi(argv[1]), &done, 1) != 1)
        return 3;
    _exit(0);
}
