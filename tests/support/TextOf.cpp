/*
 * Recovers the text from the texture coordinates of its quads, so a test can check what is drawn.
 */
#include "support/TextOf.h"

#include "ui/BMPFont.h"

namespace support {

std::string textOf(const BMPText& text) {
    std::string result;
    // Capacity is the divisor below, so zero must leave first.
    if (text.capacity == 0)
        return result;
    const int glyphWidth = text.width / text.capacity;
    const std::string charset = fontCharset;
    for (int i = 0; i < text.count; ++i) {
        const float u = text.vertices[static_cast<std::size_t>(4 * i)].texCoords.x;
        // Adding 0.5 before the cut rounds to the nearest cell: with glyphs 6 wide, u = 18.5 gives
        // 3.5 and so cell 3.
        const int cell = static_cast<int>((u - 0.5f) / glyphWidth + 0.5f);
        result += cell >= 0 && cell < static_cast<int>(charset.size())
                      ? charset[static_cast<std::size_t>(cell)]
                      : '?';
    }
    return result;
}

std::string textOf(const BMPText* text) {
    return text ? textOf(*text) : std::string();
}

} // namespace support
