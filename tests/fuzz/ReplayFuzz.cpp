// The input is a recording, as --replay reads any file it is given: the reader must refuse it
// naming a line, or accept runs within their bounds that write back to the same recording, and
// keep no more than the file's lines.

#include "FuzzSupport.h"

#include "app/Recording.h"

#include <sstream>
#include <string>

namespace {

bool read(const std::string& text, Recording& recording, std::string& reason) {
    std::istringstream in(text);
    return readRecording(in, recording, reason);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Recording recording;
    std::string reason;
    if (!read(text, recording, reason)) {
        FUZZ_CHECK(reason.compare(0, 5, "line ") == 0);
        FUZZ_CHECK(recording.runs.empty());
        return 0;
    }
    // Every run line takes at least "1 -" and a line break.
    FUZZ_CHECK(recording.runs.size() <= size / 4 + 1);
    std::uint64_t steps = 0;
    for (const ControlRun& run : recording.runs) {
        FUZZ_CHECK(run.steps >= 1 && run.steps <= maxRecordedSteps);
        FUZZ_CHECK((run.controls & StepBits::enabled) || run.controls == 0);
        steps += run.steps;
    }
    FUZZ_CHECK(steps == recording.steps && steps <= maxRecordedSteps);

    std::ostringstream out;
    writeRecording(out, recording);
    Recording again;
    FUZZ_CHECK(read(out.str(), again, reason));
    FUZZ_CHECK(again.seed == recording.seed && again.dungeonHash == recording.dungeonHash &&
               again.walk == recording.walk && again.fullscreen == recording.fullscreen &&
               again.steps == recording.steps && again.outcomes == recording.outcomes);
    return 0;
}
