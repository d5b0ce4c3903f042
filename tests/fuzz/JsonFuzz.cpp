// The one JSON entry point: any bytes give a value or a logged refusal, and a
// value survives its own dump unchanged.
#include "FuzzSupport.h"
#include "engine/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    auto value = engine::ParseJson(FuzzText(data, size), "fuzz");
    if (!value) return 0;
    const std::string text = value->dump();
    auto again = engine::ParseJson(text, "fuzz round trip");
    FUZZ_CHECK(again && *again == *value);
    if (value->is_object()) {
        for (auto it = value->begin(); it != value->end(); ++it) {
            (void)engine::JsonValue<int>(*value, it.key(), 0);
            (void)engine::JsonValue<std::uint8_t>(*value, it.key(), 0);
            (void)engine::JsonValue<std::int64_t>(*value, it.key(), 0);
            (void)engine::JsonValue<float>(*value, it.key(), 0.0f);
            (void)engine::JsonValue<bool>(*value, it.key(), false);
            (void)engine::JsonValue<std::string>(*value, it.key(), "");
        }
    }
    return 0;
}
