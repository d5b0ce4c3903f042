// The sound bank: clips are synthesised from the description, so sizes and
// counts in it must be bounded before anything is made.
#include "FuzzSupport.h"
#include "engine/audio/SoundBank.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    auto json = engine::ParseJson(FuzzText(data, size), "fuzz bank");
    if (!json) return 0;
    const engine::SoundBank bank = engine::SoundBank::FromJson(*json, "fuzz bank");
    for (const engine::AudioClip* clip : bank.Clips()) FUZZ_CHECK(clip != nullptr);
    return 0;
}
