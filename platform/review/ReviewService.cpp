/*
 * Converts review error codes to and from their names, and reaches the installed service through
 * the current engine's registry. The name table is indexed by the enum's value, so entries must
 * stay in the enum's order for both directions to agree.
 */
#include "platform/review/ReviewService.h"

#include <array>
#include <cctype>

#include "engine/core/EngineServices.h"

namespace platform {
namespace {

constexpr std::array<std::string_view, 5> kNames = {
    "NoError", "ServiceUnavailable", "InvalidRequest", "InternalError", "ErrorUnknown"};

}  // namespace

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    const auto i = static_cast<size_t>(code);
    // A value outside the table, such as 7, reads as "ErrorUnknown" instead of indexing past the
    // end.
    return i < kNames.size() ? kNames[i] : "ErrorUnknown";
}

// Case is ignored but the length must match: "noerror" gives NoError, "NoErr" gives nothing.
std::optional<ReviewErrorCode> ParseReviewErrorCode(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view n = kNames[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < n.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(n[k])) ==
                   std::tolower(static_cast<unsigned char>(name[k]));
        if (same) return static_cast<ReviewErrorCode>(i);
    }
    return std::nullopt;
}

// In the current engine's registry, so it goes with the engine.
ReviewService* ReviewService::Current() {
    return engine::EngineServices::Current().Find<ReviewService>();
}

ReviewService* ReviewService::Install(std::unique_ptr<ReviewService> service) {
    return engine::EngineServices::Current().Install(std::move(service));
}

}  // namespace platform
