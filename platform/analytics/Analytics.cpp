#include "platform/analytics/Analytics.h"

namespace platform {
namespace {

std::unique_ptr<Analytics>& Installed() {
    static std::unique_ptr<Analytics> service;
    return service;
}

}  // namespace

Analytics* Analytics::Current() {
    return Installed().get();
}

Analytics* Analytics::Install(std::unique_ptr<Analytics> service) {
    Installed() = std::move(service);
    return Installed().get();
}

}  // namespace platform
