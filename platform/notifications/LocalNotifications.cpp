#include "platform/notifications/LocalNotifications.h"

namespace platform {
namespace {

std::unique_ptr<LocalNotifications>& Installed() {
    static std::unique_ptr<LocalNotifications> service;
    return service;
}

}  // namespace

LocalNotifications* LocalNotifications::Current() {
    return Installed().get();
}

LocalNotifications* LocalNotifications::Install(std::unique_ptr<LocalNotifications> service) {
    Installed() = std::move(service);
    return Installed().get();
}

}  // namespace platform
