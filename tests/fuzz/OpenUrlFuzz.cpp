// Links handed to the opener: what passes is http or https with a plain ASCII
// host and no user information; what fails is logged on one line.
#include "FuzzSupport.h"
#include "platform/os/UrlOpener.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string_view url = FuzzText(data, size);
    std::string reason;
    if (platform::IsOpenableUrl(url, &reason)) {
        const std::size_t start = url.find("://") + 3;
        const std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
        FUZZ_CHECK(!authority.empty() && authority.find('@') == std::string_view::npos);
        for (unsigned char c : authority) FUZZ_CHECK(c > 0x20 && c < 0x7f && c != '\\');
    } else {
        FUZZ_CHECK(!reason.empty());
    }
    (void)platform::OpenUrl(url);  // the headless opener logs instead of opening
    return 0;
}
