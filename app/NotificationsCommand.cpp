/*
 * Prints the schedule kept in notifications.json of the data directory. Help is answered first,
 * then stray options and operands are refused, and the file is read only once the arguments are
 * accepted.
 */
#include "app/NotificationsCommand.h"

#include <string>

#include "engine/prefs/DataDirectory.h"
#include "platform/notifications/NotificationScheduleFile.h"

namespace app {
namespace {

constexpr std::string_view kHelp =
    "Usage: fivetowers [--data-dir DIR] notifications\n"
    "\n"
    "Prints the scheduled notifications (notifications.json in the data directory),\n"
    "one line each, by firing time: ID, local firing time, channel, title: message.\n"
    "Prints nothing when none is scheduled.\n";

}  // namespace

int NotificationsCommand(Args args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kHelp;
        return kExitOk;
    }
    const SplitArgs split = SplitArguments(args);
    if (!split.options.empty())
        return UsageError(err, "fivetowers notifications",
                          "unknown option " + std::string(split.options[0]));
    // A single-dash word such as "-x" counts as an operand and is refused here, while a lone "--"
    // passes because SplitArguments drops it.
    if (!split.operands.empty())
        return UsageError(err, "fivetowers notifications",
                          "takes no arguments (see fivetowers notifications --help)");
    const std::string path = (engine::DataDirectory() / "notifications.json").string();
    platform::PrintNotificationSchedule(platform::ReadNotificationSchedule(path), out);
    return kExitOk;
}

}  // namespace app
