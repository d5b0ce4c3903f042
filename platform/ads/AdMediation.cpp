#include "platform/ads/AdMediation.h"

namespace platform {
namespace {
std::unique_ptr<AdMediation>& Installed() {
    static std::unique_ptr<AdMediation> service;
    return service;
}
}  // namespace

AdMediation* AdMediation::Current() {
    return Installed().get();
}

AdMediation* AdMediation::Install(std::unique_ptr<AdMediation> service) {
    Installed() = std::move(service);
    return Installed().get();
}

}  // namespace platform
