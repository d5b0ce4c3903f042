// Addresses for the loopback fetch: what is accepted has a host, a port in
// range and a target that cannot split the request line.
#include "FuzzSupport.h"
#include "platform/remoteconfig/LoopbackHttp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string_view url = FuzzText(data, size);
    platform::HttpUrl parsed;
    std::string reason;
    if (!platform::ParseHttpUrl(url, parsed, &reason)) {
        FUZZ_CHECK(!reason.empty());
        return 0;
    }
    FUZZ_CHECK(!parsed.host.empty() && parsed.port >= 1 && parsed.port <= 65535);
    FUZZ_CHECK(!parsed.target.empty() && parsed.target.front() == '/');
    for (unsigned char c : parsed.host + parsed.target) FUZZ_CHECK(c > 0x20 && c != 0x7f);
    FUZZ_CHECK(parsed.host.find('@') == std::string::npos);
    (void)platform::IsLoopbackHost(parsed.host);
    return 0;
}
