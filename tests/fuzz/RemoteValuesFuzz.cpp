// Remote values as text, converted the way the service converts them, and the
// values object of a fetched document kept as text.
#include "FuzzSupport.h"
#include "platform/remoteconfig/RemoteConfigStandIn.h"

using platform::RemoteConfigStandIn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string_view text = FuzzText(data, size);
    (void)RemoteConfigStandIn::TextToBool(text);
    (void)RemoteConfigStandIn::TextToLong(text);
    FUZZ_CHECK(std::isfinite(RemoteConfigStandIn::TextToDouble(text)));
    if (auto json = engine::ParseJson(text, "fuzz remote values")) {
        const std::string kept = RemoteConfigStandIn::ValueText(*json);
        if (json->is_string()) FUZZ_CHECK(kept == json->get<std::string>());
    }
    return 0;
}
