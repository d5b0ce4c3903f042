// The fivetowers executable: global options, then one command from the table.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/NotificationsCommand.h"
#include "app/PrefsCommand.h"
#include "app/ServicesCommand.h"
#include "app/SimCommand.h"
#include "app/SoakCommand.h"
#include "app/ValidateCommand.h"
#ifdef FT_HAS_WINDOW
#include "app/PlayCommand.h"
#endif

namespace {

// One line per command; each command lives in its own file.
constexpr app::Command kCommands[] = {
#ifdef FT_HAS_WINDOW
    {"play", "play the game in a window", app::PlayCommand},
#endif
    {"prefs", "read and change the saved preferences", app::PrefsCommand},
    {"notifications", "print the scheduled reminders", app::NotificationsCommand},
    {"services", "start the service managers on their stand-ins and report", app::ServicesCommand},
    {"sim", "run the game headless and climb a tower with the autopilot", app::SimCommand},
    {"soak", "play at random across every tower for a while, restarting and killing the game", app::SoakCommand},
    {"validate", "check tower files and the game file", app::ValidateCommand},
};

}  // namespace

// The number RunFivetowers returns becomes the exit status of the process. The output streams are
// handed in here, so a command writes to the streams it is given.
int main(int argc, char** argv) {
    // Starting at argv + 1 leaves out the program name: "fivetowers validate a.json" gives
    // "validate" and "a.json". The views copy no text; they point into argv, which lives as long
    // as main runs.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return app::RunFivetowers(args, kCommands, std::cout, std::cerr);
}
