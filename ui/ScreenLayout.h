#pragma once

#include <SFML/Graphics/Color.hpp>

// Where things sit on the game's logical screen, in its pixels, and the palette's colours the
// texts are drawn in. The window shows this screen enlarged.
constexpr int screenWidth = 256;
constexpr int screenHeight = 192;
constexpr int screenCentre = screenWidth / 2;

// The room's message, centred under the play field (a pixel left of the middle, as drawn).
constexpr int messageCentre = screenCentre - 1;
constexpr int messageTop = 148;
// "Press Enter" under the intro and ending pictures.
constexpr int pressEnterCentre = screenCentre;
constexpr int pressEnterTop = 167;
// "- You are DEAD -" across the middle of the play field.
constexpr int deathBannerCentre = screenCentre;
constexpr int deathBannerTop = 88;

// The palette's colours the game's own texts use (assets/palette.txt holds them all).
const sf::Color paletteBlack(0, 0, 0, 255);
const sf::Color paletteRed(205, 0, 0, 255);
const sf::Color paletteCyan(0, 205, 205, 255);
const sf::Color paletteYellow(205, 205, 0, 255);
const sf::Color paletteGrey(205, 205, 205, 255);
