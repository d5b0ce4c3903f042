// Date-time texts of the schedule files and of stored pacing times: a time read
// and written again reads back to the same instant.
#include "FuzzSupport.h"
#include "platform/notifications/DateTimeText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string text(FuzzText(data, size));
    if (auto time = platform::ParseDateTime(text)) {
        FUZZ_CHECK(platform::ParseDateTime(platform::FormatLocalDateTime(*time)) == time);
    }
    if (auto time = platform::ParsePreciseDateTime(text)) {
        FUZZ_CHECK(platform::ParsePreciseDateTime(platform::FormatPreciseLocalDateTime(*time)) ==
                   time);
    }
    return 0;
}
