// Decoding every shipped picture as the game does at start-up (libpng within the caps, the pixels
// handed to an sf::Image) against SFML's own decoder on the same bytes, in pairs, the process's
// CPU counted. Needs no display, only the build's pictures:
//   build/valdrune_bench_picture
// After the table it prints the median ratio.

#include "BenchSupport.h"

#include "data/PictureDecoder.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/MemoryInputStream.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int setsPerHalf = 50; // every picture this many times in each half of a pair

std::vector<std::string> shippedPictures() {
    std::vector<std::string> pictures;
    for (const auto& file : std::filesystem::directory_iterator(VALDRUNE_BUILD_DIR "/assets-out"))
        if (file.path().extension() == ".png") {
            std::ifstream in(file.path(), std::ios::binary);
            pictures.emplace_back(std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>());
        }
    return pictures;
}

void decodeAsTheGameDoes(const std::vector<std::string>& pictures) {
    for (const std::string& bytes : pictures) {
        sf::MemoryInputStream stream;
        stream.open(bytes.data(), bytes.size());
        DecodedPicture picture;
        std::string reason;
        sf::Image image;
        if (decodePicture(stream, picture, reason))
            image.create(picture.width, picture.height, picture.pixels.data());
        benchmark::DoNotOptimize(image.getPixelsPtr());
    }
}

void decodeWithSfml(const std::vector<std::string>& pictures) {
    for (const std::string& bytes : pictures) {
        sf::Image image;
        image.loadFromMemory(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(image.getPixelsPtr());
    }
}

void BM_DecodeShippedPictures(benchmark::State& state) {
    const std::vector<std::string> pictures = shippedPictures();
    if (pictures.empty()) {
        state.SkipWithError("the build made no pictures");
        return;
    }
    int pair = 0;
    for (auto _ : state) {
        const auto [ours, sfml] = measurePair(
            pair++,
            [&] {
                return processCpuOf([&] {
                    for (int set = 0; set < setsPerHalf; ++set)
                        decodeAsTheGameDoes(pictures);
                });
            },
            [&] {
                return processCpuOf([&] {
                    for (int set = 0; set < setsPerHalf; ++set)
                        decodeWithSfml(pictures);
                });
            });
        recordRatio(state, "picture_decode_over_sfml_decoder", ours / sfml);
    }
}
BENCHMARK(BM_DecodeShippedPictures)
    ->Iterations(30)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printPairedRatios();
    benchmark::Shutdown();
    return 0;
}
