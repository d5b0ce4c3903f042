// The loopback HTTP answer: every number in it is read in full or refused, and
// the decoded body is never longer than what came nor than the limit.
#include "FuzzSupport.h"
#include "platform/remoteconfig/LoopbackHttp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string_view raw = FuzzText(data, size);
    std::string error;
    if (auto head = platform::ParseHttpHead(raw, error)) {
        FUZZ_CHECK(error.empty() && head->bodyStart <= raw.size());
        FUZZ_CHECK(head->status >= 0 && head->status <= 999);
    }
    for (std::size_t limit : {std::size_t{64}, std::size_t{1} << 20}) {
        const platform::HttpResponse response = platform::DecodeHttpResponse(raw, limit);
        FUZZ_CHECK(response.body.size() <= raw.size() && response.body.size() <= limit);
        FUZZ_CHECK(response.ok == (response.error.empty() && response.status == 200));
    }
    return 0;
}
