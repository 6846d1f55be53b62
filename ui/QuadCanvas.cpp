/*
 * Rasterises textured or plain quads into an image in memory. Each quad is split into two
 * triangles, and each triangle tests the sample point of the pixels in its bounding box with edge
 * functions. The same three weights decide coverage and interpolate the texture coordinates.
 * Covered pixels are blended over what is already there, so the order of draw calls matters.
 */
#include "ui/QuadCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Twice the signed area of the triangle (a, b, p).
float edge(const sf::Vector2f& a, const sf::Vector2f& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// The top-left rule: a point exactly on an edge belongs to the triangle only on a top or left
// edge, so quads that share an edge never both cover a pixel.
bool isTopLeft(const sf::Vector2f& a, const sf::Vector2f& b, bool clockwise) {
    const float ex = b.x - a.x;
    const float ey = b.y - a.y;
    if (!clockwise)
        return (ey < 0.f) || (ey == 0.f && ex > 0.f);
    return (ey > 0.f) || (ey == 0.f && ex < 0.f);
}

sf::Uint8 scaled(int value, int factor) {
    // Adding 127 rounds to nearest, and a factor of 255 leaves the value unchanged: 200 by 128
    // gives 25727 / 255 = 100.
    return static_cast<sf::Uint8>((value * factor + 127) / 255);
}

} // namespace

QuadCanvas::QuadCanvas(unsigned width, unsigned height, const sf::Color& colour, float at)
    : sample(at) {
    image.create(width, height, colour);
}

void QuadCanvas::draw(const sf::VertexArray& quads, const sf::Image* sheet, float dx, float dy) {
    // Vertices left over after the last full group of four are ignored: 10 vertices draw two
    // quads.
    for (std::size_t i = 0; i + 3 < quads.getVertexCount(); i += 4) {
        drawTriangle(quads[i], quads[i + 1], quads[i + 2], sheet, dx, dy);
        drawTriangle(quads[i], quads[i + 2], quads[i + 3], sheet, dx, dy);
    }
}

void QuadCanvas::drawTriangle(const sf::Vertex& va, const sf::Vertex& vb, const sf::Vertex& vc,
                              const sf::Image* sheet, float dx, float dy) {
    const sf::Vector2f a = va.position + sf::Vector2f(dx, dy);
    const sf::Vector2f b = vb.position + sf::Vector2f(dx, dy);
    const sf::Vector2f c = vc.position + sf::Vector2f(dx, dy);
    const float area = edge(a, b, c.x, c.y);
    if (area == 0.f)
        return;
    // The turn is named as if y pointed up: (0,0), (1,0), (1,1) has area 1 and counts as not
    // clockwise, though it turns clockwise on screen.
    const bool clockwise = area < 0.f;
    const sf::Vector2u size = image.getSize();
    const sf::Vector2u sheetSize = sheet ? sheet->getSize() : sf::Vector2u();
    // The bounds may be a pixel too wide, since the inside test decides: an edge span from 2 to 5
    // sampled at 0.5 scans pixels 1 to 5 and covers 2 to 4. Clamping to the image drops whatever
    // lies off it.
    const auto low = [&](float v) { return std::max(0, int(std::floor(v - sample))); };
    const auto high = [&](float v, unsigned limit) {
        return std::min(int(limit) - 1, int(std::ceil(v - sample)));
    };
    const int x0 = low(std::min({a.x, b.x, c.x}));
    const int x1 = high(std::max({a.x, b.x, c.x}), size.x);
    const int y0 = low(std::min({a.y, b.y, c.y}));
    const int y1 = high(std::max({a.y, b.y, c.y}), size.y);
    const bool topLeft[3] = {isTopLeft(b, c, clockwise), isTopLeft(c, a, clockwise),
                             isTopLeft(a, b, clockwise)};
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + sample;
            const float py = float(y) + sample;
            // Each weight belongs to the vertex opposite its edge, in the order topLeft uses.
            // Dividing by the signed area makes inside weights positive for either turn, and they
            // sum to 1.
            float w[3] = {edge(b, c, px, py) / area, edge(c, a, px, py) / area,
                          edge(a, b, px, py) / area};
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k)
                inside = w[k] > 0.f || (w[k] == 0.f && topLeft[k]);
            if (!inside)
                continue;
            // The vertices' colours, flat over the quad as every one of ours is drawn.
            sf::Color source = va.color;
            if (sheet) {
                const float u =
                    w[0] * va.texCoords.x + w[1] * vb.texCoords.x + w[2] * vc.texCoords.x;
                const float v =
                    w[0] * va.texCoords.y + w[1] * vb.texCoords.y + w[2] * vc.texCoords.y;
                // Rounding can put a coordinate just past the sheet's border, and getPixel does no
                // range check.
                const int tu = std::clamp(int(std::floor(u)), 0, int(sheetSize.x) - 1);
                const int tv = std::clamp(int(std::floor(v)), 0, int(sheetSize.y) - 1);
                if (sheetSize.x == 0 || sheetSize.y == 0)
                    continue;
                const sf::Color texel = sheet->getPixel(unsigned(tu), unsigned(tv));
                source = sf::Color(scaled(texel.r, va.color.r), scaled(texel.g, va.color.g),
                                   scaled(texel.b, va.color.b), scaled(texel.a, va.color.a));
            }
            if (source.a == 0)
                continue;
            const sf::Color under = image.getPixel(unsigned(x), unsigned(y));
            const int alpha = source.a;
            const auto mix = [&](int top, int bottom) {
                // Top 200 with alpha 128 over 100 gives 38427 / 255 = 150. With alpha 255 the
                // result is exactly the top value, and a pixel that was opaque stays opaque.
                return static_cast<sf::Uint8>((top * alpha + bottom * (255 - alpha) + 127) / 255);
            };
            image.setPixel(
                unsigned(x), unsigned(y),
                sf::Color(mix(source.r, under.r), mix(source.g, under.g), mix(source.b, under.b),
                          static_cast<sf::Uint8>(
                              std::min(255, alpha + (under.a * (255 - alpha) + 127) / 255))));
        }
    }
}
