// Opening the game's entries on a pack of a million tiny entries, against one walk over that pack
// and against the same opens on the shipped pack. Needs no display:
//   build/valdrune_bench_pack
// After the table it prints the opens as a ratio to each baseline.

#include "data/DStream.h"
#include "data/PackFormat.h"
#include "data/PackWalker.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string headerBytes(const std::string& name, std::int64_t stored) {
    PackEntryHeader header;
    header.nameHash = hashName(name);
    header.storedSize = stored;
    unsigned char bytes[packHeaderSize];
    encodeHeader(header, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), packHeaderSize);
}

// A folder holding shipped.pak (the build's data.pak) and crowded.pak: a million one-byte
// entries no name of the game has, then every entry of the shipped pack. Made once, removed at
// exit.
class Packs {
  public:
    Packs() {
        folder = fs::temp_directory_path() / ("valdrune-bench-pack-" + std::to_string(getpid()));
        fs::create_directories(folder);
        const std::string shipped = readFile(VALDRUNE_BUILD_DIR "/data.pak");
        std::ofstream(folder / "shipped.pak", std::ios::binary) << shipped;
        std::ofstream crowded(folder / "crowded.pak", std::ios::binary);
        crowded << "PAK*";
        const std::string filler = headerBytes("filler", 1) + "x";
        for (int i = 0; i < 1000000; ++i)
            crowded << filler;
        crowded << shipped.substr(sizeof packSignature);
    }
    ~Packs() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string base(const char* name) const { return (folder / name).string(); }

    fs::path folder;
};

const Packs& packs() {
    static const Packs made;
    return made;
}

// A fresh stream opening every name the game opens, as one start of the game and a game does.
void openEveryName(benchmark::State& state, const std::string& base) {
    int opened = 0;
    for (auto _ : state) {
        DStream stream(base);
        opened = 0;
        for (const std::string& name : knownEntryNames())
            opened += stream.open(name) ? 1 : 0;
        benchmark::DoNotOptimize(opened);
    }
    if (opened != static_cast<int>(knownEntryNames().size()))
        state.SkipWithError("an entry did not open");
    state.counters["opens"] = opened;
}

void BM_OpenEveryNameInACrowdedPack(benchmark::State& state) {
    openEveryName(state, packs().base("crowded"));
}
BENCHMARK(BM_OpenEveryNameInACrowdedPack)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_OpenEveryNameInTheShippedPack(benchmark::State& state) {
    openEveryName(state, packs().base("shipped"));
}
BENCHMARK(BM_OpenEveryNameInTheShippedPack)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The baseline: one walk over every header of the crowded pack.
void BM_OneWalkOverTheCrowdedPack(benchmark::State& state) {
    const std::string path = packs().base("crowded") + ".pak";
    std::int64_t entries = 0;
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary);
        PackWalker walker(file, static_cast<std::int64_t>(fs::file_size(path)));
        entries = 0;
        if (walker.start())
            while (walker.next() && walker.skip())
                ++entries;
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_OneWalkOverTheCrowdedPack)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                seconds[run.benchmark_name()] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    void printRatio(const std::string& measured, const std::string& baseline) {
        const auto a = seconds.find(measured);
        const auto b = seconds.find(baseline);
        if (a == seconds.end() || b == seconds.end() || b->second <= 0)
            return;
        std::printf("%s: %.3f ms, %s: %.3f ms, ratio %.2f\n", measured.c_str(), a->second * 1e3,
                    baseline.c_str(), b->second * 1e3, a->second / b->second);
    }

    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    packs();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string suffix = "/process_time";
    reporter.printRatio("BM_OpenEveryNameInACrowdedPack" + suffix,
                        "BM_OneWalkOverTheCrowdedPack" + suffix);
    reporter.printRatio("BM_OpenEveryNameInACrowdedPack" + suffix,
                        "BM_OpenEveryNameInTheShippedPack" + suffix);
    benchmark::Shutdown();
    return 0;
}
