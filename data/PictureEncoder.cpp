/*
 * Packs RGBA pixels into a PNG held in memory. encodePicture owns the libpng structures, the row
 * table and the output string; write borrows them and drives libpng, which hands its output piece
 * by piece to appendBytes. An error raised during write goes through fail back to the setjmp there
 * and comes out as false.
 */
#include "data/PictureEncoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), count);
}

void flushNothing(png_structp) {}

// Must not return: libpng expects its error handler to leave by a jump.
void fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignore(png_structp, png_const_charp) {}

// Frees what was created on either way out of encodePicture; libpng accepts a null png here.
struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Writer() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// The writing itself, apart from anything with a destructor: libpng leaves it by longjmp.
bool write(Writer& writer, std::uint32_t width, std::uint32_t height, const std::uint8_t* rgba,
           PngPacking packing, std::string& bytes, std::vector<png_bytep>& rows) {
    png_structp png = writer.png;
    png_infop info = writer.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    // Flat pixel art packs well enough unfiltered.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png,
                              packing == PngPacking::Smallest ? Z_BEST_COMPRESSION : Z_BEST_SPEED);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    // Pointers into rgba, so no pixel is copied. The offset is worked out in std::size_t because
    // 32 bits would wrap: row 30000 of a picture 40000 wide starts at byte 4,800,000,000.
    rows.resize(height);
    for (std::uint32_t y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(rgba + std::size_t(y) * width * 4);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

} // namespace

bool encodePicture(std::uint32_t width, std::uint32_t height, const std::uint8_t* rgba,
                   PngPacking packing, std::string& bytes) {
    bytes.clear();
    Writer writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
    if (writer.png)
        writer.info = png_create_info_struct(writer.png);
    std::vector<png_bytep> rows;
    if (writer.info && write(writer, width, height, rgba, packing, bytes, rows))
        return true;
    // A failure midway leaves the pieces already appended, so they are dropped.
    bytes.clear();
    return false;
}
