// Recorded input timelines: a timeline read back from its own JSON is the same.
#include "FuzzSupport.h"
#include "engine/input/InputTimeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    auto json = engine::ParseJson(FuzzText(data, size), "fuzz timeline");
    if (!json) return 0;
    auto timeline = engine::InputTimeline::FromJson(*json);
    if (!timeline) return 0;
    const engine::Json written = timeline->ToJson();
    auto again = engine::InputTimeline::FromJson(written);
    FUZZ_CHECK(again && again->ToJson() == written);
    return 0;
}
