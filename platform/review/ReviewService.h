#pragma once
// The store's in-app review service: request a review flow (which answers
// with the information needed to show it, or an error), then launch it.
// Answers arrive on the main thread from Pump, in a later frame. One is
// installed for the run; the game reaches it through Current().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

enum class ReviewErrorCode {
    NoError,
    ServiceUnavailable,
    InvalidRequest,
    InternalError,
    ErrorUnknown,
};

std::string_view ReviewErrorCodeName(ReviewErrorCode code);
std::optional<ReviewErrorCode> ParseReviewErrorCode(std::string_view name);

// What a successful request hands back; good for one launch.
struct ReviewInfo {
    std::uint64_t token = 0;
};

class ReviewService {
public:
    using RequestDone = std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;

    virtual ~ReviewService() = default;

    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
    virtual void Pump() = 0;

    static ReviewService* Current();
    // Replaces the installed service (nullptr uninstalls); returns it.
    static ReviewService* Install(std::unique_ptr<ReviewService> service);
};

}  // namespace platform
