#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/VertexArray.hpp>

// A picture drawn on the CPU, for tools that must draw without a display: SFML's textures and
// render targets need one. It draws vertex arrays of quads as the window does (each quad as the
// triangles 0-1-2 and 0-2-3, textured by pixel coordinates without smoothing, each vertex's colour
// multiplied in, blended by alpha), so a room drawn here has the window's pixels.
class QuadCanvas {
  public:
    // A width x height picture of the colour. Each pixel is the value the window shows at the
    // point (x + sample, y + sample) of the drawing: 0.5 is the pixel's centre; a picture read
    // back from a window scaled three times at its last pixel of three takes 5 / 6.
    QuadCanvas(unsigned width, unsigned height, const sf::Color& colour, float sample = 0.5f);

    // Draws the quads of the array (sf::Quads), textured from the sheet when one is given and
    // plain in their vertices' colours otherwise, moved by (dx, dy).
    void draw(const sf::VertexArray& quads, const sf::Image* sheet, float dx = 0.f, float dy = 0.f);

    const sf::Image& picture() const { return image; }

  private:
    void drawTriangle(const sf::Vertex& a, const sf::Vertex& b, const sf::Vertex& c,
                      const sf::Image* sheet, float dx, float dy);

    sf::Image image;
    float sample;
};
