#pragma once
// fivetowers notifications: print the reminders the game has scheduled on the
// stand-in notification service (notifications.json in the data directory).
#include "app/CommandLine.h"

namespace app {

int NotificationsCommand(Args args, std::ostream& out, std::ostream& err);

}  // namespace app
