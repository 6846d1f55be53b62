/*
 * Checks that loading a picture picks its blend mode from its pixels: no blending when all are
 * opaque, alpha blending otherwise. Test pictures are written to a temporary folder and read back
 * through a file stream, and the shipped full-screen pictures go through the same helper.
 */
#include "support/PackBytes.h"

#include "data/AssetNames.h"
#include "ui/Picture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/FileInputStream.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// A 256 x 192 picture written as PNG, opaque but for the pixels given.
std::string writePicture(const packtest::TempFolder& folder, sf::Uint8 cornerAlpha) {
    sf::Image image;
    image.create(256, 192, sf::Color(0, 205, 205));
    // The last pixel of the last row, so a search for see-through pixels has to run to the very
    // end to find it.
    image.setPixel(255, 191, sf::Color(205, 0, 0, cornerAlpha));
    const std::string path = folder / "picture.png";
    EXPECT_TRUE(image.saveToFile(path));
    return path;
}

struct Loaded {
    bool ok = false;
    sf::BlendMode blend;
    sf::Vector2u size;
};

// The texture lives only inside this call, so its size is copied out. When the file can't be
// opened, loading is not tried and ok stays false.
Loaded load(const std::string& path) {
    sf::FileInputStream stream;
    Loaded loaded;
    PictureTexture texture;
    loaded.ok = stream.open(path) && loadPicture(stream, texture, loaded.blend);
    loaded.size = texture.getSize();
    return loaded;
}

TEST(Picture, AnOpaquePictureIsDrawnWithoutBlending) {
    packtest::TempFolder folder;
    const Loaded loaded = load(writePicture(folder, 255));
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.size, sf::Vector2u(256, 192));
    EXPECT_TRUE(loaded.blend == sf::BlendNone);
}

TEST(Picture, OneSeeThroughPixelKeepsBlending) {
    packtest::TempFolder folder;
    // Alpha 254 is one level below opaque, the smallest difference there is.
    const Loaded loaded = load(writePicture(folder, 254));
    ASSERT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.blend == sf::BlendAlpha);
}

TEST(Picture, TheShippedFullScreenPicturesAreOpaque) {
    for (const char* name : {asset::title, asset::intro, asset::win}) {
        const Loaded loaded = load(std::string(VALDRUNE_BUILD_DIR "/assets-out/") + name);
        ASSERT_TRUE(loaded.ok) << name;
        EXPECT_TRUE(loaded.blend == sf::BlendNone) << name << " has see-through pixels";
    }
}

TEST(Picture, AnUnreadablePictureFails) {
    packtest::TempFolder folder;
    folder.write("broken.png", "\x89PNG not really");
    EXPECT_FALSE(load(folder / "broken.png").ok);
}

} // namespace
