// The stored (and remote) advertising policy: what is accepted reads back from
// its own text unchanged.
#include "API/Ads/Scripts/AdsRemoteSetting.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    AdsRemoteSetting setting;
    if (!AdsRemoteSetting::FromJson(FuzzText(data, size), setting)) return 0;
    AdsRemoteSetting again;
    FUZZ_CHECK(AdsRemoteSetting::FromJson(setting.ToJson(), again) && again == setting);
    return 0;
}
