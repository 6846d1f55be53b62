/*
 * Diverts SFML's error stream into a string for an object's lifetime, then replays the lines the
 * filter lets through.
 */
#include "app/WindowNotices.h"

#include <SFML/System/Err.hpp>

#include <ostream>

bool isIdleWindowNotice(const std::string& line) {
    return line == "Setting vertical sync not supported" ||
           line == "The requested video mode is not available, switching to a valid mode";
}

WindowNotices::WindowNotices() {
    sfmlErrors = sf::err().rdbuf(held.rdbuf());
}

WindowNotices::~WindowNotices() {
    // Restored first, or the lines passed on below would go back into held and be lost.
    sf::err().rdbuf(sfmlErrors);
    std::istringstream lines(held.str());
    std::string line;
    while (std::getline(lines, line))
        if (!isIdleWindowNotice(line))
            sf::err() << line << std::endl;
}
