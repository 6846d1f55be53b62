#pragma once

#include <SFML/Graphics.hpp>

#include <vector>

class BMPText;

// The bytes that decide what one frame shows: every draw call's vertices (or what they are built
// from), texture, blending and transform, in order, with the view. Two frames with equal bytes
// draw the same pixels, so the loop can leave an unchanged screen as it is without drawing it.
class FrameSignature {
  public:
    void clear() { bytes.clear(); }
    bool operator==(const FrameSignature& other) const { return bytes == other.bytes; }
    bool operator!=(const FrameSignature& other) const { return bytes != other.bytes; }

    void add(const void* data, std::size_t size);
    template <typename T> void add(const T& value) { add(&value, sizeof value); }
    void addTransform(const sf::Transform& transform);
    void addTexture(const sf::Texture* texture);
    void addStates(const sf::RenderStates& states);
    void addView(const sf::View& view);
    void addVertices(const sf::Vertex* vertices, std::size_t count, sf::PrimitiveType type,
                     const sf::RenderStates& states);

    std::vector<unsigned char> bytes;
};

// What scenes and states draw on: the window itself, or a signature of what would be drawn there.
// Only the kinds of drawable below can be drawn, each signed from everything its own draw uses,
// so no draw call escapes the signature.
class Canvas {
  public:
    explicit Canvas(sf::RenderTarget& target) : target(&target) {}
    explicit Canvas(FrameSignature& signature) : signature(&signature) {}

    void draw(const sf::Sprite& sprite, const sf::RenderStates& states = sf::RenderStates::Default);
    void draw(const sf::Shape& shape, const sf::RenderStates& states = sf::RenderStates::Default);
    void draw(const sf::VertexArray& vertices,
              const sf::RenderStates& states = sf::RenderStates::Default);
    void draw(const BMPText& text, const sf::RenderStates& states = sf::RenderStates::Default);

    // The window when drawing for real, null when signing.
    sf::RenderTarget* const target = nullptr;
    FrameSignature* const signature = nullptr;
};
