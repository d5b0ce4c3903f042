// The --ads file laid over the shipped advertising configuration, and the
// stand-in's settings read from the result.
#include "FuzzSupport.h"
#include "engine/core/ContentPath.h"
#include "platform/ads/AdStandInSettings.h"
#include "platform/ads/AdsConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string path = FuzzFile("ads.json", FuzzText(data, size));
    const engine::Json config = platform::LoadAdsConfig(engine::ContentPath("ads.json"), path);
    FUZZ_CHECK(config.is_object());
    const auto standIn = config.find("standIn");
    (void)platform::AdStandInSettings::FromJson(standIn == config.end() ? engine::Json::object()
                                                                        : *standIn);
    (void)platform::AdsSdkKey(config);
    return 0;
}
