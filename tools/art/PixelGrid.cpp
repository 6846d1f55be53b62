#include "tools/art/PixelGrid.h"

#include "tools/art/Source.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

bool parseHeaderPair(const SourceFile& source, int line, const std::vector<std::string>& words,
                     int& a, int& b, std::string& error) {
    if (words.size() != 3 || !parseInt(words[1], a) || !parseInt(words[2], b)) {
        error = source.where(line, "expected: " + words[0] + " <number> <number>");
        return false;
    }
    return true;
}

bool parseGrid(const SourceFile& source, std::size_t first, const Palette& palette,
               PixelPiece& piece, std::string& error) {
    std::size_t last = source.lines.size();
    while (last > first && source.lines[last - 1].empty())
        --last;
    if (last == first) {
        error = source.where(int(first), "the grid has no rows");
        return false;
    }
    int width = int(source.lines[first].size());
    int height = int(last - first);
    for (std::size_t i = first; i < last; ++i) {
        const std::string& row = source.lines[i];
        if (int(row.size()) != width) {
            error = source.where(int(i) + 1, "row of " + std::to_string(row.size()) +
                                                 " characters, the first row has " +
                                                 std::to_string(width));
            return false;
        }
        for (std::size_t x = 0; x < row.size(); ++x)
            if (!palette.has(row[x])) {
                error =
                    source.where(int(i) + 1, std::string("character '") + row[x] + "' (column " +
                                                 std::to_string(x + 1) + ") is not in the palette");
                return false;
            }
    }
    if (piece.width && (piece.width != width || piece.height != height)) {
        error = source.where(int(first) + 1, "grid is " + std::to_string(width) + " x " +
                                                 std::to_string(height) + ", size says " +
                                                 std::to_string(piece.width) + " x " +
                                                 std::to_string(piece.height));
        return false;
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
    if (!piece.image.pixels.empty())
        return true;
    const std::string& other = piece.mirrorOf.empty() ? piece.copyOf : piece.mirrorOf;
    auto found = pieces.find(other);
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
    piece.image = Image(piece.width, piece.height);
    piece.image.blit(base, piece.shiftX, piece.shiftY);
    return true;
}

} // namespace

bool parsePixelPiece(const std::string& path, const std::string& text, const Palette& palette,
                     PixelPiece& piece, std::string& error) {
    SourceFile source;
    source.setText(path, text);
    piece.path = path;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < source.lines.size(); ++i) {
        int line = int(i) + 1;
        if (!splitWords(source.lines[i], words)) {
            error = source.where(line, "unclosed quote");
            return false;
        }
        if (words.empty())
            continue;
        const std::string& key = words[0];
        if (key == "grid") {
            if (!piece.mirrorOf.empty() || !piece.copyOf.empty()) {
                error = source.where(line, "a piece has either a grid or mirror/from");
                return false;
            }
            return parseGrid(source, i + 1, palette, piece, error);
        } else if (key == "at") {
            if (!parseHeaderPair(source, line, words, piece.x, piece.y, error))
                return false;
            piece.placed = true;
        } else if (key == "size") {
            if (!parseHeaderPair(source, line, words, piece.width, piece.height, error))
                return false;
            if (piece.width <= 0 || piece.height <= 0) {
                error = source.where(line, "size must be positive");
                return false;
            }
        } else if (key == "shift") {
            if (!parseHeaderPair(source, line, words, piece.shiftX, piece.shiftY, error))
                return false;
        } else if (key == "mirror" || key == "from") {
            if (words.size() != 2) {
                error = source.where(line, "expected: " + key + " <piece name>");
                return false;
            }
            (key == "mirror" ? piece.mirrorOf : piece.copyOf) = words[1];
        } else {
            error = source.where(line, "unknown keyword '" + key + "'");
            return false;
        }
    }
    if (piece.mirrorOf.empty() && piece.copyOf.empty()) {
        error = source.where(int(source.lines.size()), "no grid (and no mirror or from)");
        return false;
    }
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
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        SourceFile source;
        if (!source.load(file.string(), error))
            return false;
        std::string text;
        for (const std::string& line : source.lines)
            text += line + "\n";
        PixelPiece piece;
        piece.name = file.stem().string();
        if (!parsePixelPiece(file.string(), text, palette, piece, error))
            return false;
        pieces[piece.name] = piece;
    }
    for (auto& [name, piece] : pieces)
        if (!resolve(pieces, piece, 0, error))
            return false;
    return true;
}
