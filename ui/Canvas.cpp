/*
 * Sends each draw call either to a real render target or into a byte record of the frame. In
 * signing mode a Canvas writes a number for the kind of drawable, then the values its picture
 * depends on, then the render states. Records are compared byte by byte, so the order and width of
 * what is added matter.
 */
#include "ui/Canvas.h"

#include "ui/BMPFont.h"

void FrameSignature::add(const void* data, std::size_t size) {
    const auto* first = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

// SFML keeps a transform as a 4 by 4 float matrix, so this adds 64 bytes.
void FrameSignature::addTransform(const sf::Transform& transform) {
    add(transform.getMatrix(), 16 * sizeof(float));
}

// A texture is told apart by its address and its GL name; the game fills each texture once, when
// its scene loads, and a new scene always shows a frame of its own.
void FrameSignature::addTexture(const sf::Texture* texture) {
    // The pointer is added even when null, so an untextured draw still differs from a textured
    // one.
    add(texture);
    if (!texture)
        return;
    add(texture->getNativeHandle());
    add(texture->getSize());
    add(texture->isSmooth());
    add(texture->isRepeated());
    add(texture->isSrgb());
}

// Fields are added one at a time rather than as a whole struct, so padding bytes with undefined
// values can't make equal states compare unequal.
void FrameSignature::addStates(const sf::RenderStates& states) {
    const sf::BlendMode& blend = states.blendMode;
    add(blend.colorSrcFactor);
    add(blend.colorDstFactor);
    add(blend.colorEquation);
    add(blend.alphaSrcFactor);
    add(blend.alphaDstFactor);
    add(blend.alphaEquation);
    addTransform(states.transform);
    addTexture(states.texture);
    add(states.shader);
}

void FrameSignature::addView(const sf::View& view) {
    add(view.getCenter());
    add(view.getSize());
    add(view.getRotation());
    add(view.getViewport());
}

void FrameSignature::addVertices(const sf::Vertex* vertices, std::size_t count,
                                 sf::PrimitiveType type, const sf::RenderStates& states) {
    add(type);
    // The count goes ahead of the vertex bytes, so runs of different lengths stay distinguishable.
    add(count);
    add(vertices, count * sizeof(sf::Vertex));
    addStates(states);
}

// Exactly one of target and signature is set by the constructors, so once target is ruled out
// signature can be used without a check.
void Canvas::draw(const sf::Sprite& sprite, const sf::RenderStates& states) {
    if (target) {
        target->draw(sprite, states);
        return;
    }
    // A sprite's four vertices follow from its texture, rectangle and colour.
    signature->add(1);
    signature->addTransform(sprite.getTransform());
    signature->addTexture(sprite.getTexture());
    signature->add(sprite.getTextureRect());
    signature->add(sprite.getColor());
    signature->addStates(states);
}

void Canvas::draw(const sf::Shape& shape, const sf::RenderStates& states) {
    if (target) {
        target->draw(shape, states);
        return;
    }
    // A shape's fill and outline follow from its points, colours, outline and texture.
    signature->add(2);
    signature->addTransform(shape.getTransform());
    signature->addTexture(shape.getTexture());
    signature->add(shape.getTextureRect());
    signature->add(shape.getFillColor());
    signature->add(shape.getOutlineColor());
    signature->add(shape.getOutlineThickness());
    const std::size_t points = shape.getPointCount();
    // The number of points varies by shape, so it is recorded before the points themselves.
    signature->add(points);
    for (std::size_t i = 0; i < points; ++i)
        signature->add(shape.getPoint(i));
    signature->addStates(states);
}

void Canvas::draw(const sf::VertexArray& vertices, const sf::RenderStates& states) {
    if (target) {
        target->draw(vertices, states);
        return;
    }
    signature->add(3);
    const std::size_t count = vertices.getVertexCount();
    // Indexing an empty vertex array is undefined, hence the null pointer, which is passed with a
    // count of 0.
    signature->addVertices(count ? &vertices[0] : nullptr, count, vertices.getPrimitiveType(),
                           states);
}

void Canvas::draw(const BMPText& text, const sf::RenderStates& states) {
    if (target) {
        target->draw(text, states);
        return;
    }
    signature->add(4);
    // With no target this goes to the vertex array overload, which signs the quads. A text
    // therefore records 4, then 3, then its vertices, under the same states the text is really
    // drawn with.
    draw(text.vertices, text.statesFor(states));
}
