/*
 * Draws small pictures and synthesises short tones, encodes them as PNG and WAV bytes, and lays
 * them out in a folder as a pack, as plain files or as both. startUpEntries gives the names in a
 * fixed order and startUpAssets maps the same names to their bytes; both are built on first use
 * and then shared. A name added to the first needs bytes in the second, because writeGameData
 * looks names up there and throws when one is absent.
 */
#include "GameAssets.h"

#include "data/AssetNames.h"
#include "ui/BMPFont.h"

#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <cstdint>

namespace gametest {

namespace {

// The image takes a detour through a scratch file, whose extension in name tells SFML the format.
// A failed save gives an empty string, so the caller sees no error of its own.
std::string pngBytes(const sf::Image& image, const std::string& name) {
    packtest::TempFolder scratch;
    const std::string path = scratch / name;
    if (!image.saveToFile(path))
        return std::string();
    return packtest::readFile(path);
}

// A picture with a one-pixel frame around a fill, so that cutting the border shows.
sf::Image framedPicture(unsigned width, unsigned height, sf::Color frame, sf::Color fill) {
    // Both sides must be at least 1, since the far edges are found by subtracting 1 from unsigned
    // sizes.
    sf::Image image;
    image.create(width, height, fill);
    for (unsigned x = 0; x < width; ++x) {
        image.setPixel(x, 0, frame);
        image.setPixel(x, height - 1, frame);
    }
    for (unsigned y = 0; y < height; ++y) {
        image.setPixel(0, y, frame);
        image.setPixel(width - 1, y, frame);
    }
    return image;
}

// One row of font cells, each a white block with a transparent margin.
sf::Image fontPicture() {
    sf::Image image;
    image.create(75 * fontCellWidth, fontCellHeight, sf::Color::Transparent);
    // Stops one short of the 75 cells, so cells 0 to 73 get a block and cell 74 stays fully
    // transparent.
    for (unsigned cell = 0; cell + 1 < 75; ++cell)
        for (unsigned x = 1; x < 5; ++x)
            for (unsigned y = 2; y < 10; ++y)
                image.setPixel(cell * fontCellWidth + x, y, sf::Color::White);
    return image;
}

// Lowest byte first, for at most 4 bytes: 22050 is 0x5622 and goes out as 22 56 00 00.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV of a short tone.
std::string wavBytes(int samples, double frequency) {
    const std::uint32_t rate = 22050;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples) * 2;
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With 2205 samples the data takes 4410 bytes and this field
    // holds 4446.
    putLittleEndian(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, 1, 2); // mono
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out += "data";
    putLittleEndian(out, dataSize, 4);
    for (int i = 0; i < samples; ++i) {
        const double value = 8000.0 * std::sin(6.283185307 * frequency * i / rate);
        // Going through int16_t first keeps the sign in two's complement, and the low two bytes
        // are what gets written: -2 becomes FE FF.
        putLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
    }
    return out;
}

} // namespace

const std::vector<std::string>& startUpEntries() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {asset::icon, asset::font, asset::animFont};
        for (std::size_t i = 0; i < asset::soundStems.size(); ++i)
            all.push_back(asset::soundFile(i));
        all.push_back(asset::title);
        all.push_back(asset::band);
        return all;
    }();
    return names;
}

const std::map<std::string, std::string>& startUpAssets() {
    static const std::map<std::string, std::string> assets = [] {
        std::map<std::string, std::string> made;
        made[asset::icon] =
            pngBytes(framedPicture(32, 32, sf::Color(205, 205, 0), sf::Color(0, 0, 205)), "i.png");
        made[asset::font] = pngBytes(fontPicture(), "f.png");
        made[asset::animFont] = made[asset::font];
        double frequency = 330.0;
        for (std::size_t i = 0; i < asset::soundStems.size(); ++i) {
            // 2205 samples at 22050 Hz last a tenth of a second. The pitch rises by a quarter per
            // sound, 330, 412.5 and so on, so the sounds differ in content.
            made[asset::soundFile(i)] = wavBytes(2205, frequency);
            frequency *= 1.25;
        }
        sf::Image title;
        title.create(256, 192, sf::Color(20, 20, 60));
        made[asset::title] = pngBytes(title, "t.png");
        made[asset::band] = pngBytes(
            framedPicture(116, 16, sf::Color(255, 0, 255), sf::Color(205, 205, 205)), "b.png");
        return made;
    }();
    return assets;
}

void writeGameData(const packtest::TempFolder& folder, const std::vector<std::string>& packed,
                   const std::vector<std::string>& plainFiles) {
    const auto& assets = startUpAssets();
    std::string entries;
    // A name may stand in both lists and then lands in the pack and in data/ alike. With packed
    // empty, data.pak is still written, holding no entries.
    for (const std::string& name : packed)
        entries += packtest::entry(name, assets.at(name));
    folder.write("data.pak", packtest::pack(entries));
    for (const std::string& name : plainFiles)
        folder.write("data/" + name, assets.at(name));
}

// Keeps the start-up order; a name that is not among the entries gives the full list.
std::vector<std::string> allBut(const std::string& name) {
    std::vector<std::string> names;
    for (const std::string& entry : startUpEntries())
        if (entry != name)
            names.push_back(entry);
    return names;
}

} // namespace gametest
