// valdrune-pack: makes and inspects the game's data pack.

#include "data/OutputFile.h"
#include "data/PackFormat.h"
#include "data/PackWriter.h"
#include "data/ShownText.h"
#include "data/StandardStreams.h"
#include "data/ToolCommandLine.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const usage = "usage: valdrune-pack create OUT.pak DIR\n"
                          "       valdrune-pack list PAK\n"
                          "       valdrune-pack --help\n";

// Why the arguments are no command; empty when they are --help or a whole command.
std::string refusalOf(const std::vector<std::string>& args) {
    if (args.empty())
        return "no command given";
    const std::string fault = optionFault(args);
    if (!fault.empty() || args[0] == "--help")
        return fault;
    if (args[0] == "create")
        return args.size() == 3 ? "" : "create takes OUT.pak and DIR";
    if (args[0] == "list")
        return args.size() == 2 ? "" : "list takes PAK";
    return "unknown command " + args[0];
}

int fail(const std::string& error) {
    std::fprintf(stderr, "valdrune-pack: %s\n", shownText(error).c_str());
    return 1;
}

int create(const std::string& outPath, const std::string& folder) {
    std::string error;
    return createPack(outPath, folder, error) ? 0 : fail(error);
}

// "hash stored unpacked [name]": the hash in hex, and the name when the game knows it. The
// unpacked size is what a whole read gives: a stored entry's header holds 0 for it.
std::string listLine(const PackListEntry& entry) {
    const std::int64_t unpacked =
        entry.header.unpackedSize == 0 ? entry.header.storedSize : entry.header.unpackedSize;
    char line[64];
    std::snprintf(line, sizeof line, "%08" PRIx32 " %10" PRId64 " %10" PRId64,
                  entry.header.nameHash, entry.header.storedSize, unpacked);
    const std::string* name = knownEntryName(entry.header.nameHash);
    return name ? std::string(line) + " " + *name : std::string(line);
}

// Each line is printed as the walk reaches its entry, so a pack of many entries costs no memory.
int list(const std::string& path) {
    std::string error;
    const bool wellFormed = listPack(
        path, [](const PackListEntry& entry) { std::printf("%s\n", listLine(entry).c_str()); },
        error);
    return wellFormed ? 0 : fail(path + ": " + error);
}

int run(const std::vector<std::string>& args) {
    const std::string refusal = refusalOf(args);
    if (!refusal.empty())
        return refuseCommandLine(usage, "valdrune-pack", refusal);
    if (args[0] == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    if (args[0] == "create")
        return create(args[1], args[2]);
    return list(args[1]);
}

} // namespace

int main(int argc, char** argv) {
    openMissingStandardStreams();
    reportFileSizeLimitAsError();
    return finishStandardOutput("valdrune-pack", run({argv + 1, argv + argc}));
}
