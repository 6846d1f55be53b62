/*
 * Assembles PNG files as strings in memory, with correct chunk framing around pixel data of the
 * caller's choosing. png and pngWithPixelData start from the same signature and IHDR chunk and
 * differ in where the IDAT bytes come from: zeros deflated here, or a string passed in.
 * withWindowField and withPixelDataCut work the other way round, altering finished bytes: the
 * first patches a bare zlib stream, the second walks a whole PNG and rebuilds it. No state is kept
 * between calls.
 */
#include "support/PngBytes.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace picturetest {

namespace {

std::string bigEndian(std::uint32_t value) {
    std::string bytes(4, '\0');
    // The most significant byte comes first, so 258 becomes 00 00 01 02.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

} // namespace

std::string chunk(const std::string& type, const std::string& data) {
    // The CRC covers type and data but not the length, while the length counts the data alone: an
    // empty IEND has length 0.
    const std::string body = type + data;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + body +
           bigEndian(static_cast<std::uint32_t>(crc));
}

std::string deflatedZeros(std::uint64_t count) {
    const std::string zeros(1 << 16, '\0');
    z_stream deflater = {};
    deflateInit(&deflater, Z_BEST_COMPRESSION);
    std::string packed;
    std::vector<char> buffer(1 << 16);
    std::uint64_t left = count;
    // Runs at least once, so a count of 0 still reaches Z_FINISH and gives a complete stream. A
    // count of 100000 takes two passes, of 65536 and 34464 bytes, the second with last set.
    for (bool last = false; !last;) {
        const std::uint64_t piece = std::min<std::uint64_t>(left, zeros.size());
        left -= piece;
        last = left == 0;
        deflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        deflater.avail_in = static_cast<uInt>(piece);
        // A full buffer may mean that deflate holds more output, so it is called again until it
        // leaves room. By then it has taken the whole piece, and next_in can go back to the start
        // of the same zeros.
        do {
            deflater.next_out = reinterpret_cast<Bytef*>(buffer.data());
            deflater.avail_out = static_cast<uInt>(buffer.size());
            deflate(&deflater, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(buffer.data(), buffer.size() - deflater.avail_out);
        } while (deflater.avail_out == 0);
    }
    deflateEnd(&deflater);
    return packed;
}

namespace {

std::string signatureAndHeader(const PngLayout& layout) {
    std::string header = bigEndian(layout.width) + bigEndian(layout.height);
    header += static_cast<char>(layout.bitDepth);
    header += static_cast<char>(layout.colourType);
    header += std::string(2, '\0'); // compression and filter method
    header += static_cast<char>(layout.interlaced ? 1 : 0);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header);
}

std::uint32_t readBigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Without the unsigned char cast, a byte of 0x80 or more could be sign-extended and overwrite
    // the bytes already read.
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

std::string png(const PngLayout& layout) {
    std::string result = signatureAndHeader(layout);

    const std::string packed = deflatedZeros(layout.pixelBytes);
    // The + 1 makes the pieces cover all the data: 10 bytes over 3 chunks gives 4, 4 and 2.
    // pixelChunks must not be 0.
    const std::size_t piece = packed.size() / static_cast<std::size_t>(layout.pixelChunks) + 1;
    for (int i = 0; i < layout.pixelChunks; ++i) {
        if (i > 0)
            result += chunk("tEXt", std::string("Comment\0between", 15));
        // Small data can run out before the chunks do, and substr throws for a start past the end.
        // With 6 bytes over 5 chunks, the last start is held at 6 instead of 8 and its IDAT is
        // empty.
        const std::size_t start = std::min(packed.size(), piece * static_cast<std::size_t>(i));
        result += chunk("IDAT", packed.substr(start, piece));
    }
    return result + chunk("IEND", "");
}

std::string blackPicture(std::uint32_t width, std::uint32_t height) {
    PngLayout layout;
    layout.width = width;
    layout.height = height;
    // Each row is a filter byte plus its bits rounded up to whole bytes: 9 x 2 pixels take 2 * (1
    // + 2) = 6 bytes.
    layout.pixelBytes = std::uint64_t(height) * (1 + (width + 7) / 8);
    return png(layout);
}

std::string pngWithPixelData(const PngLayout& layout, const std::string& pixelData,
                             const std::string& extraChunk) {
    return signatureAndHeader(layout) + extraChunk + chunk("IDAT", pixelData) + chunk("IEND", "");
}

std::string withWindowField(std::string zlibStream, int windowField) {
    const unsigned method = (static_cast<unsigned>(windowField) << 4) | 8;
    unsigned flags = static_cast<unsigned char>(zlibStream[1]) & 0xC0; // the level; no dictionary
    // The two header bytes, read as one number, must be a multiple of 31. Field 7 with level bits
    // 0xC0 gives 30912, remainder 5, so 26 is added and the header is 78 DA.
    flags |= 31 - (method * 256 + flags) % 31;
    zlibStream[0] = static_cast<char>(method);
    zlibStream[1] = static_cast<char>(flags & 0xFF);
    return zlibStream;
}

std::string withPixelDataCut(const std::string& picture, int keepPercent) {
    // The signature, then chunks of length, type, data and CRC.
    std::string before, after, pixels;
    std::size_t at = 8;
    while (at + 12 <= picture.size()) {
        const std::size_t length = readBigEndian(picture, at);
        const std::string type = picture.substr(at + 4, 4);
        const std::string whole = picture.substr(at, 12 + length);
        // Chunks go to before until some pixel bytes have been gathered, so a tEXt chunk between
        // two filled IDATs ends up after the joined one.
        if (type == "IDAT")
            pixels += picture.substr(at + 8, length);
        else
            (pixels.empty() ? before : after) += whole;
        at += 12 + length;
    }
    // Rounds down: 50 per cent of 33 bytes keeps 16.
    pixels.resize(pixels.size() * static_cast<std::size_t>(keepPercent) / 100);
    return picture.substr(0, 8) + before + chunk("IDAT", pixels) + after;
}

} // namespace picturetest
