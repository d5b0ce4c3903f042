#include "platform/attribution/Attribution.h"

namespace platform {
namespace {
std::unique_ptr<Attribution>& Installed() {
    static std::unique_ptr<Attribution> service;
    return service;
}
}  // namespace

Attribution* Attribution::Current() {
    return Installed().get();
}

Attribution* Attribution::Install(std::unique_ptr<Attribution> service) {
    Installed() = std::move(service);
    return Installed().get();
}

}  // namespace platform
