#include "data/PictureDecoder.h"

#include "data/AssetLimits.h"

#include <png.h>

#include <csetjmp>

namespace {

// What libpng reads from and where its complaint goes.
struct Source {
    sf::InputStream* stream;
    std::string* reason;
};

void readBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->stream->read(into, static_cast<sf::Int64>(count)) != static_cast<sf::Int64>(count))
        png_error(png, "the picture is cut short");
}

void fail(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    *source->reason = message;
    png_longjmp(png, 1);
}

// A warning is about something libpng mended or left out; the picture still decodes as it says.
void ignore(png_structp, png_const_charp) {}

// Everything the decoding made, whichever way it ends.
struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Asks libpng for 8-bit RGBA rows, whatever the file holds.
void askForRgba(png_structp png, png_infop info) {
    const png_byte colourType = png_get_color_type(png, info);
    png_set_expand(png); // palettes, grey below 8 bits and tRNS
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// The decoding itself, apart from anything with a destructor: libpng leaves it by longjmp.
bool decode(Reader& reader, Source& source, DecodedPicture& picture, std::vector<png_bytep>& rows) {
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &source, readBytes);
    png_set_user_limits(png, pictureSideLimit, pictureSideLimit);
    png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(pictureEntryLimit));
    // Data past the rows, and a checksum wrong in a chunk libpng could skip, refuse the picture.
    png_set_benign_errors(png, 0);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (std::uint64_t(width) * height > picturePixelLimit)
        png_error(png, "the picture has more pixels than the cap");
    askForRgba(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4)
        png_error(png, "the picture does not decode to RGBA");

    picture.pixels.resize(std::size_t(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = picture.pixels.data() + std::size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    picture.width = width;
    picture.height = height;
    return true;
}

} // namespace

bool decodePicture(sf::InputStream& stream, DecodedPicture& picture, std::string& reason) {
    picture = DecodedPicture();
    if (stream.seek(0) != 0) {
        reason = "the picture cannot be read from its start";
        return false;
    }
    Source source{&stream, &reason};
    Reader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, fail, ignore);
    if (reader.png)
        reader.info = png_create_info_struct(reader.png);
    if (!reader.info) {
        reason = "out of memory for the picture decoder";
        return false;
    }
    std::vector<png_bytep> rows;
    if (decode(reader, source, picture, rows))
        return true;
    picture = DecodedPicture();
    return false;
}
