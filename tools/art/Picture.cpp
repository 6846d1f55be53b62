/*
 * Turns a text description into a picture, carrying out each line before the next is read.
 * drawPicture clears the caller's image and runs a parser over the source; the parser takes each
 * line's words from a SourceWalker, checks them and paints into that image. Colour arguments are
 * palette characters, while paint arguments may also name a pattern that an earlier line stored.
 * The size command must come first because it creates the pixels, and the first failing line ends
 * the run.
 */
#include "tools/art/Picture.h"

#include "tools/art/Source.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Bounds on what one command may cost: a line's ends (four times the largest picture's side
// either way) and the stars of one command (four times the largest picture's pixels would be
// pointless; the shipped sky has 70 in a command).
constexpr int lineReach = 4 * 4096;
constexpr int starLimit = 1 << 20;

// Holds each threshold from 0 to 15 once, so comparing with a level picks exactly that many of the
// 16 cells, spread apart rather than clumped.
const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The part of [from, from + length) that lies in [0, size). Shapes are cut to the picture, so a
// huge one costs no more than the picture and no product passes the range of an int.
struct Span {
    int begin = 0;
    int end = 0;
};

// The end is worked out from the uncut start, so cutting the left side shortens the span: from -3,
// length 10, size 256 gives [0, 7). A zero or negative length, or a start past size, gives an
// empty span because end is clamped to no less than begin.
Span spanWithin(long long from, long long length, int size) {
    const long long begin = std::clamp(from, 0LL, static_cast<long long>(size));
    const long long end = std::clamp(from + length, begin, static_cast<long long>(size));
    return {static_cast<int>(begin), static_cast<int>(end)};
}

// Level 0 picks no pixel and level 16 picks every one. Masking with 3 keeps the index in 0 to 3
// for negative coordinates too, which a line starting off the picture passes in.
bool ditherPick(int x, int y, int level) {
    return bayer[y & 3][x & 3] < level;
}

// A paint gives the colour of each pixel it covers.
struct Paint {
    enum Kind { Solid, Dither, VGradient, HGradient } kind = Solid;
    // One colour for Solid, two for Dither (base, then the one laid over it), two or more for a
    // gradient. at() indexes without checking, so whoever builds a Paint must keep to these
    // counts.
    std::vector<Rgba> colours;
    int level = 0;
    int from = 0;
    int to = 1;

    // A gradient finds the two neighbouring colours around the pixel and dithers between them, so
    // no colour outside the palette is mixed. With three colours from row 0 to row 30, row 10
    // gives t = 0.33 * 2 = 0.67, band 0 and level 11: 11 of 16 cells take the second colour.
    Rgba at(int x, int y) const {
        switch (kind) {
        case Solid:
            return colours[0];
        case Dither:
            return ditherPick(x, y, level) ? colours[1] : colours[0];
        case VGradient:
        case HGradient: {
            int position = kind == VGradient ? y : x;
            // Equal ends would divide by zero; they give the first colour everywhere instead. An
            // end below the start works and runs the colours the other way.
            double t = to == from ? 0.0 : double(position - from) / double(to - from);
            t = std::clamp(t, 0.0, 1.0) * double(colours.size() - 1);
            // At the far end t equals the last index, and without this limit band + 1 would pass
            // the end of colours. Staying one band lower gives level 16 there, which is purely the
            // last colour.
            int band = std::min(int(t), int(colours.size()) - 2);
            int lvl = int(std::lround((t - band) * 16.0));
            return ditherPick(x, y, lvl) ? colours[band + 1] : colours[band];
        }
        }
        return colours[0];
    }
};

class PictureParser {
  public:
    PictureParser(const SourceFile& source, const PictureContext& ctx, Image& out,
                  std::string& error)
        : walk(source, error), words(walk.words()), context(ctx), picture(out) {}

    // nextWords ends the loop both at the end of the source and on a line it cannot split, so
    // failed() has to be asked before the source counts as finished.
    bool run() {
        while (walk.nextWords()) {
            // Width 0 marks that no size has been given yet. This holds because drawPicture starts
            // from an empty image and sizeCommand refuses a width below 1.
            if (picture.width == 0 && words[0] != "size")
                return fail("the first command must be: size <width> <height>");
            if (!command())
                return false;
        }
        if (walk.failed())
            return false;
        if (picture.width == 0)
            return fail("no size command");
        return true;
    }

  private:
    bool fail(const std::string& message) { return walk.fail(message); }
    bool number(std::size_t index, int& value) { return walk.number(index, value); }

    // An index past the end of the line is reported like a wrong character, so option parsers may
    // ask for the next word without checking that it exists.
    bool colour(std::size_t index, Rgba& value) {
        if (index >= words.size() || !context.palette->lookup(words[index], value))
            return fail("'" + words[0] + "': argument " + std::to_string(index) +
                        " must be a palette character");
        return true;
    }

    // Patterns are looked up first, so a pattern named like a palette character hides that colour
    // here, though not in arguments read by colour(). A missing word falls through to colour(),
    // which reports it.
    bool paint(std::size_t index, Paint& value) {
        if (index < words.size()) {
            auto found = patterns.find(words[index]);
            if (found != patterns.end()) {
                value = found->second;
                return true;
            }
        }
        value = Paint{};
        value.colours.resize(1);
        if (!colour(index, value.colours[0]))
            return fail("'" + words[0] + "': argument " + std::to_string(index) +
                        " must be a palette character or a pattern");
        return true;
    }

    // count is the words of the line, the command's own included.
    bool arity(std::size_t count) { return walk.arguments(count - 1); }

    // Colours are taken at picture coordinates, not from the shape's corner, so one pattern runs
    // on unbroken through neighbouring shapes. Lines also pass points off the picture and count on
    // Image::set to ignore them.
    void plot(int x, int y, const Paint& p) { picture.set(x, y, p.at(x, y)); }

    // Each drawing command reads and checks all its arguments before it touches a pixel, so a bad
    // line adds nothing to the picture.
    bool command() {
        const std::string& name = words[0];
        if (name == "size")
            return sizeCommand();
        if (name == "pattern")
            return patternCommand();
        if (name == "fill") {
            Paint p;
            if (!arity(2) || !paint(1, p))
                return false;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    plot(x, y, p);
            return true;
        }
        if (name == "rect") {
            int x, y, w, h;
            Paint p;
            if (!arity(6) || !number(1, x) || !number(2, y) || !number(3, w) || !number(4, h) ||
                !paint(5, p))
                return false;
            // A width or height of zero or less is no error; the span is empty and nothing is
            // painted.
            const Span rows = spanWithin(y, h, picture.height);
            const Span columns = spanWithin(x, w, picture.width);
            for (int py = rows.begin; py < rows.end; ++py)
                for (int px = columns.begin; px < columns.end; ++px)
                    plot(px, py, p);
            return true;
        }
        if (name == "disc") {
            int cx, cy, r;
            Paint p;
            if (!arity(5) || !number(1, cx) || !number(2, cy) || !number(3, r) || !paint(4, p))
                return false;
            // Widened first because 2 * radius + 1 and the centre minus the radius can leave the
            // range of an int for a large argument.
            const long long radius = r;
            const Span rows = spanWithin(cy - radius, 2 * radius + 1, picture.height);
            const Span columns = spanWithin(cx - radius, 2 * radius + 1, picture.width);
            for (int py = rows.begin; py < rows.end; ++py)
                for (int px = columns.begin; px < columns.end; ++px) {
                    const long long ox = px - 0LL - cx;
                    const long long oy = py - 0LL - cy;
                    // r * r + r is the whole-number form of (r + 0.5) squared, which rounds the
                    // disc out by half a pixel. Radius 0 paints one pixel, radius 1 a full 3 x 3
                    // block, and radius 2 (limit 6) keeps offset (2, 1) but drops (2, 2).
                    if (ox * ox + oy * oy <= radius * radius + radius)
                        plot(px, py, p);
                }
            return true;
        }
        if (name == "line") {
            int x1, y1, x2, y2;
            Paint p;
            if (!arity(6) || !number(1, x1) || !number(2, y1) || !number(3, x2) || !number(4, y2) ||
                !paint(5, p))
                return false;
            // Far past the largest picture's sides a line only costs time: one step per pixel.
            for (const int end : {x1, y1, x2, y2})
                if (end < -lineReach || end > lineReach)
                    return fail("line ends must lie between -" + std::to_string(lineReach) +
                                " and " + std::to_string(lineReach));
            // Stepping along the longer axis leaves no gaps, and both ends are painted. From (0,
            // 0) to (4, 2) takes 4 steps and paints (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
            int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
            for (int s = 0; s <= steps; ++s) {
                // Equal ends give 0 steps; the guard avoids 0 / 0 and the line becomes one pixel.
                double t = steps ? double(s) / steps : 0.0;
                plot(int(std::lround(x1 + (x2 - x1) * t)), int(std::lround(y1 + (y2 - y1) * t)), p);
            }
            return true;
        }
        if (name == "poly")
            return polyCommand();
        if (name == "stars")
            return starsCommand();
        if (name == "sprite")
            return spriteCommand();
        if (name == "text")
            return textCommand();
        return fail("unknown command '" + name + "'");
    }

    bool sizeCommand() {
        int w, h;
        if (!arity(3) || !number(1, w) || !number(2, h))
            return false;
        // A second size would replace the image and lose what is already painted.
        if (picture.width != 0)
            return fail("size given twice");
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
            return fail("size must be between 1 and 4096");
        picture = Image(w, h, Rgba{0, 0, 0, 255});
        return true;
    }

    bool patternCommand() {
        // Makes words[1] and words[2] exist before they are read; each kind then checks its own
        // count.
        if (words.size() < 4)
            return fail("expected: pattern <name> dither|vgradient|hgradient ...");
        Paint p;
        const std::string& kind = words[2];
        if (kind == "dither") {
            p.kind = Paint::Dither;
            p.colours.resize(2);
            if (!arity(6) || !colour(3, p.colours[0]) || !colour(4, p.colours[1]) ||
                !number(5, p.level))
                return false;
            if (p.level < 0 || p.level > 16)
                return fail("dither level must be 0 to 16");
        } else if (kind == "vgradient" || kind == "hgradient") {
            p.kind = kind == "vgradient" ? Paint::VGradient : Paint::HGradient;
            // Seven words are the command, name, kind, two ends and two colours. Paint::at needs
            // the second colour, since it blends a band with the one after it.
            if (words.size() < 7)
                return fail("a gradient needs a start, an end and at least two colours");
            if (!number(3, p.from) || !number(4, p.to))
                return false;
            for (std::size_t i = 5; i < words.size(); ++i) {
                Rgba c;
                if (!colour(i, c))
                    return false;
                p.colours.push_back(c);
            }
        } else {
            return fail("unknown pattern kind '" + kind + "'");
        }
        // Stored only once the whole line has proved good. A name used again replaces the earlier
        // pattern for the lines that follow.
        patterns[words[1]] = p;
        return true;
    }

    bool polyCommand() {
        Paint p;
        // The command and paint make two words and each corner two more, so a valid count is even,
        // and 8 means three corners.
        if (words.size() < 8 || words.size() % 2 != 0)
            return fail("expected: poly <paint> and at least three x y corners");
        if (!paint(1, p))
            return false;
        std::vector<double> xs, ys;
        for (std::size_t i = 2; i < words.size(); i += 2) {
            int x, y;
            if (!number(i, x) || !number(i + 1, y))
                return false;
            xs.push_back(x);
            ys.push_back(y);
        }
        // Even-odd fill sampled at pixel centres.
        double top = *std::min_element(ys.begin(), ys.end());
        double bottom = *std::max_element(ys.begin(), ys.end());
        // Rows are cut to the picture here; a polygon wholly above or below it leaves lastRow
        // under firstRow and the loop does not run.
        const int firstRow = int(std::max(std::floor(top), 0.0));
        const int lastRow = int(std::min(std::ceil(bottom), picture.height - 1.0));
        for (int py = firstRow; py <= lastRow; ++py) {
            double cy = py + 0.5;
            std::vector<double> crossings;
            for (std::size_t i = 0; i < xs.size(); ++i) {
                std::size_t j = (i + 1) % xs.size();
                // Corners are whole numbers and cy ends in .5, so no corner lies on a sampled row.
                // A level edge has both ends on the same side and is skipped, which keeps the
                // divisor below from being zero.
                if ((ys[i] <= cy) != (ys[j] <= cy))
                    crossings.push_back(xs[i] + (cy - ys[i]) / (ys[j] - ys[i]) * (xs[j] - xs[i]));
            }
            std::sort(crossings.begin(), crossings.end());
            // The outline is closed, so crossings come in pairs and the inside lies between the
            // first and second, third and fourth, and so on; doubly covered areas stay unpainted.
            // Crossings at 0 and 4 paint columns 0 to 3, the pixels whose centres lie between
            // them.
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
                for (int px = int(std::max(std::ceil(crossings[k] - 0.5), 0.0));
                     px <= int(std::min(std::floor(crossings[k + 1] - 0.5), picture.width - 1.0));
                     ++px)
                    plot(px, py, p);
        }
        return true;
    }

    // Eight words include at least one colour, which keeps the modulo by colours.size() below from
    // dividing by zero. Listing a colour twice makes it twice as likely.
    bool starsCommand() {
        int seed, count, x, y, w, h;
        if (words.size() < 8 || !number(1, seed) || !number(2, count) || !number(3, x) ||
            !number(4, y) || !number(5, w) || !number(6, h))
            return words.size() < 8 ? fail("expected: stars <seed> <count> <x> <y> <w> <h> "
                                           "<colour>...")
                                    : false;
        if (count < 0 || count > starLimit)
            return fail("stars count must be between 0 and " + std::to_string(starLimit));
        std::vector<Rgba> colours;
        for (std::size_t i = 7; i < words.size(); ++i) {
            Rgba c;
            if (!colour(i, c))
                return false;
            colours.push_back(c);
        }
        // Our own generator, so the sky is the same on every machine.
        std::uint32_t state = std::uint32_t(seed) * 2654435761u + 1u;
        // Unsigned arithmetic wraps, so the sequence is the same everywhere. The low 8 bits are
        // dropped because in a generator of this kind they repeat after short cycles.
        auto next = [&state]() {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        // An area without width or height draws nothing, and the test also keeps the modulo below
        // from dividing by zero.
        for (int i = 0; i < count && w > 0 && h > 0; ++i) {
            // Each star takes three numbers in the order x, y, colour. Separate statements fix
            // that order, which the arguments of a single call would not; changing it moves the
            // stars in existing pictures.
            int sx = x + int(next() % std::uint32_t(w));
            int sy = y + int(next() % std::uint32_t(h));
            picture.set(sx, sy, colours[next() % colours.size()]);
        }
        return true;
    }

    bool spriteCommand() {
        int x, y, scale = 1;
        bool mirror = false;
        if (words.size() < 4 || !number(2, x) || !number(3, y))
            return words.size() < 4 ? fail("expected: sprite <name> <x> <y> [mirror] [scale N]")
                                    : false;
        for (std::size_t i = 4; i < words.size(); ++i) {
            if (words[i] == "mirror") {
                mirror = true;
            } else if (words[i] == "scale") {
                if (!number(++i, scale))
                    return false;
                if (scale < 1 || scale > 16)
                    return fail("sprite scale must be 1 to 16");
            } else {
                return fail("unknown sprite option '" + words[i] + "'");
            }
        }
        auto found = context.pieces->find(words[1]);
        if (found == context.pieces->end())
            return fail("no pixel grid named '" + words[1] + "'");
        // Works on a copy, so mirroring and scaling for this command leave the shared piece as it
        // is for later ones.
        Image image = found->second.image;
        if (mirror)
            image = image.mirrored();
        if (scale > 1)
            image = image.scaled(scale);
        picture.blit(image, x, y);
        return true;
    }

    // How a text command letters: its alignment, size, and the outline and shadow around it.
    struct TextStyle {
        Align align = Align::Left;
        int scale = 1;
        // Flags of their own, since any colour value could be a real choice and cannot stand for
        // "none".
        bool hasOutline = false, hasShadow = false;
        Rgba outline{}, shadow{};
        int shadowX = 1, shadowY = 1;
    };

    bool textCommand() {
        int x, y;
        Paint fill;
        if (words.size() < 5 || !number(1, x) || !number(2, y) || !paint(3, fill))
            return words.size() < 5 ? fail("expected: text <x> <y> <paint> \"words\" [options]")
                                    : false;
        const std::string& text = words[4];
        TextStyle style;
        // Options and characters are checked before any lettering, so a character missing from the
        // font stops the command instead of leaving a hole in the text.
        if (!textOptions(style) || !fontHasEvery(text))
            return false;
        letter(x, y, text, fill, style);
        return true;
    }

    // The options after the text: left, center, right, scale N, outline C, shadow C DX DY.
    bool textOptions(TextStyle& style) {
        for (std::size_t i = 5; i < words.size(); ++i) {
            const std::string& option = words[i];
            if (option == "left")
                style.align = Align::Left;
            else if (option == "center")
                style.align = Align::Center;
            else if (option == "right")
                style.align = Align::Right;
            else if (option == "scale") {
                if (!number(++i, style.scale))
                    return false;
                if (style.scale < 1 || style.scale > 16)
                    return fail("text scale must be 1 to 16");
            } else if (option == "outline") {
                if (!colour(++i, style.outline))
                    return false;
                style.hasOutline = true;
            } else if (option == "shadow") {
                if (!colour(i + 1, style.shadow) || !number(i + 2, style.shadowX) ||
                    !number(i + 3, style.shadowY))
                    return false;
                // Skips the colour and both offsets; the loop's own step then reaches the next
                // option. With "shadow" at word 5, i becomes 8 and the loop goes on at 9.
                i += 3;
                style.hasShadow = true;
            } else {
                return fail("unknown text option '" + option + "'");
            }
        }
        return true;
    }

    bool fontHasEvery(const std::string& text) {
        for (char c : text)
            if (context.font->indexOf(c) < 0)
                return fail(std::string("the font has no '") + c + "'");
        return true;
    }

    // The lettering as a mask, then shadow, outline and fill painted from it.
    void letter(int x, int y, const std::string& text, const Paint& fill, const TextStyle& style) {
        // The mask is as large as the picture, so mask and picture share coordinates. Only its
        // alpha is read later; the white it is lettered in does not show.
        Image mask(picture.width, picture.height);
        drawText(mask, *context.fontImage, *context.font, x, y, text, Rgba{255, 255, 255, 255},
                 style.align, style.scale);
        auto inked = [&mask](int px, int py) { return mask.at(px, py).a != 0; };
        // Looks at the pixel and its eight neighbours, which makes an outline one pixel wide,
        // corners included, whatever the text scale. At the border it asks for points just off the
        // mask, which Image::at has to answer.
        auto nearInk = [&](int px, int py) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (inked(px + dx, py + dy))
                        return true;
            return false;
        };
        Image layer = picture;
        for (int py = 0; py < picture.height; ++py)
            for (int px = 0; px < picture.width; ++px) {
                // Looks back from the shadow pixel to the ink that casts it: with offset 2 1, ink
                // at (10, 10) darkens (12, 11). Outlined text casts the shadow of its outline too.
                int bx = px - style.shadowX, by = py - style.shadowY;
                if (style.hasShadow && (style.hasOutline ? nearInk(bx, by) : inked(bx, by)))
                    layer.set(px, py, style.shadow);
            }
        for (int py = 0; py < picture.height; ++py)
            for (int px = 0; px < picture.width; ++px) {
                // This pass comes after the shadow so that lettering covers it, and ink is tested
                // first so that the outline stays outside the letters.
                if (inked(px, py))
                    layer.set(px, py, fill.at(px, py));
                else if (style.hasOutline && nearInk(px, py))
                    layer.set(px, py, style.outline);
            }
        picture = layer;
    }

    // Must stay declared before words, which refers to the walker's own list; members are
    // initialised in the order of declaration.
    SourceWalker walk;
    const std::vector<std::string>& words; // the current line's
    // The palette is needed for any colour, the font and its image only for text, and the pieces
    // only for sprites. These pointers are used without a null check.
    const PictureContext& context;
    Image& picture;
    std::map<std::string, Paint> patterns;
};

} // namespace

bool drawPicture(const SourceFile& source, const PictureContext& context, Image& picture,
                 std::string& error) {
    // Clears an image the caller may be reusing; its old width would otherwise make the size
    // command fail as given twice. After a failure the picture keeps what was painted up to the
    // bad line.
    picture = Image();
    PictureParser parser(source, context, picture, error);
    return parser.run();
}
