// The fivetowers executable: global options, then one command from the table.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/NotificationsCommand.h"
#include "app/PrefsCommand.h"
#include "app/ServicesCommand.h"
#include "app/SimCommand.h"
#include "app/ValidateCommand.h"

namespace {

// One line per command; each command lives in its own file.
constexpr app::Command kCommands[] = {
    {"prefs", "read and change the saved preferences", app::PrefsCommand},
    {"notifications", "print the scheduled reminders", app::NotificationsCommand},
    {"services", "start the service managers on their stand-ins and report", app::ServicesCommand},
    {"sim", "run the game headless and climb a tower with the autopilot", app::SimCommand},
    {"validate", "check tower files and the game file", app::ValidateCommand},
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return app::RunFivetowers(args, kCommands, std::cout, std::cerr);
}
