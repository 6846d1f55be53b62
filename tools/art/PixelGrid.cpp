/*
 * Reads pixel-art source files into pieces and fills in those that borrow their picture from
 * another. loadPixelPieces parses the whole folder first and resolves mirrors and copies
 * afterwards, since a piece may name one whose file is sorted later. Until then a borrowing piece
 * has an empty image, and resolve takes that emptiness as the sign of work still to do. Width 0
 * likewise means that no size is known yet.
 */
#include "tools/art/PixelGrid.h"

#include "tools/art/Source.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

bool parseHeaderPair(SourceWalker& walk, int& a, int& b) {
    return walk.arguments(2) && walk.number(1, a) && walk.number(2, b);
}

// The rows after the "grid" line, read as written up to the end of the file.
bool parseGrid(SourceWalker& walk, const Palette& palette, PixelPiece& piece) {
    const SourceFile& source = walk.file();
    std::size_t first = std::size_t(walk.line());
    std::size_t last = source.lines.size();
    // Empty lines at the end are dropped; one between rows stays and is reported as a row of 0
    // characters.
    while (last > first && source.lines[last - 1].empty())
        --last;
    if (last == first) {
        return walk.failAt(int(first), "the grid has no rows");
    }
    int width = int(source.lines[first].size());
    int height = int(last - first);
    for (std::size_t i = first; i < last; ++i) {
        const std::string& row = source.lines[i];
        if (int(row.size()) != width) {
            return walk.failAt(int(i) + 1, "row of " + std::to_string(row.size()) +
                                               " characters, the first row has " +
                                               std::to_string(width));
        }
        for (std::size_t x = 0; x < row.size(); ++x)
            if (!palette.has(row[x]))
                return walk.failAt(int(i) + 1, std::string("character '") + row[x] + "' (column " +
                                                   std::to_string(x + 1) +
                                                   ") is not in the palette");
    }
    // The width is not 0 here when a size line was read, and then the grid has to match it.
    if (piece.width && (piece.width != width || piece.height != height)) {
        return walk.failAt(int(first) + 1, "grid is " + std::to_string(width) + " x " +
                                               std::to_string(height) + ", size says " +
                                               std::to_string(piece.width) + " x " +
                                               std::to_string(piece.height));
    }
    piece.width = width;
    piece.height = height;
    piece.gridLine = int(first) + 1;
    piece.image = Image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            piece.image.pixels[y * width + x] = palette.colour(source.lines[first + y][x]);
    return true;
}

// Fills a mirrored or copied piece from its source, following chains of copies.
bool resolve(std::map<std::string, PixelPiece>& pieces, PixelPiece& piece, int depth,
             std::string& error) {
    // Grid pieces and those already resolved stop here, so the order in which the caller goes
    // through the map does not matter.
    if (!piece.image.pixels.empty())
        return true;
    const std::string& other = piece.mirrorOf.empty() ? piece.copyOf : piece.mirrorOf;
    auto found = pieces.find(other);
    // A circle never reaches a piece with pixels, so the depth ends the recursion: the first call
    // has depth 0, and a copy still unresolved at 17 is reported as a circle.
    if (found == pieces.end() || depth > 16) {
        error = piece.path + ":1: " +
                (depth > 16 ? "copies lead in a circle" : "no piece named '" + other + "'");
        return false;
    }
    if (!resolve(pieces, found->second, depth + 1, error))
        return false;
    Image base = found->second.image;
    if (!piece.mirrorOf.empty())
        base = base.mirrored();
    if (!piece.width) {
        piece.width = base.width;
        piece.height = base.height;
    }
    // The piece keeps its own size and the shifted picture is laid into it. With equal sizes,
    // shift 0 -4 puts the picture four rows higher, and the four rows left free at the bottom keep
    // what a new Image holds.
    piece.image = Image(piece.width, piece.height);
    piece.image.blit(base, piece.shiftX, piece.shiftY);
    return true;
}

} // namespace

bool parsePixelPiece(const SourceFile& source, const Palette& palette, PixelPiece& piece,
                     std::string& error) {
    piece.path = source.path;
    SourceWalker walk(source, error);
    while (walk.nextWords()) {
        const std::string& key = walk.key();
        if (key == "grid") {
            // The grid takes the rest of the file, so looking back at the earlier lines is enough
            // to catch a mix with mirror or from.
            if (!piece.mirrorOf.empty() || !piece.copyOf.empty())
                return walk.fail("a piece has either a grid or mirror/from");
            return parseGrid(walk, palette, piece);
        } else if (key == "at") {
            if (!parseHeaderPair(walk, piece.x, piece.y))
                return false;
            piece.placed = true;
        } else if (key == "size") {
            if (!parseHeaderPair(walk, piece.width, piece.height))
                return false;
            if (piece.width <= 0 || piece.height <= 0)
                return walk.fail("size must be positive");
        } else if (key == "shift") {
            if (!parseHeaderPair(walk, piece.shiftX, piece.shiftY))
                return false;
        } else if (key == "mirror" || key == "from") {
            if (walk.words().size() != 2)
                return walk.fail("expected: " + key + " <piece name>");
            (key == "mirror" ? piece.mirrorOf : piece.copyOf) = walk.words()[1];
        } else {
            return walk.fail("unknown keyword '" + key + "'");
        }
    }
    if (walk.failed())
        return false;
    if (piece.mirrorOf.empty() && piece.copyOf.empty())
        return walk.failAt(int(source.lines.size()), "no grid (and no mirror or from)");
    return true;
}

bool loadPixelPieces(const std::string& folder, const Palette& palette,
                     std::map<std::string, PixelPiece>& pieces, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path());
    if (failure) {
        error = folder + ": cannot be listed";
        return false;
    }
    // Directories are listed in no fixed order; sorting makes the first error reported the same on
    // each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        SourceFile source;
        if (!source.load(file.string(), error))
            return false;
        PixelPiece piece;
        piece.name = file.stem().string();
        if (!parsePixelPiece(source, palette, piece, error))
            return false;
        pieces[piece.name] = piece;
    }
    // resolve looks pieces up without inserting, so the map can be walked while its pieces are
    // changed.
    for (auto& [name, piece] : pieces)
        if (!resolve(pieces, piece, 0, error))
            return false;
    return true;
}
