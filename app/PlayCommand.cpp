/*
 * Turns the words after "play" into a PlayOptions value, then opens a session with it and runs the
 * game until the session ends. Parsing finishes before anything is opened, so a usage error never
 * brings up a window. A usage error gives status 2, a session that cannot open gives 1, and
 * otherwise the session's own result is the exit status.
 */
#include "app/PlayCommand.h"

#include <charconv>
#include <ostream>
#include <string>

#include "app/play/PlaySession.h"
#include "engine/prefs/DataDirectory.h"

namespace app {
namespace {

constexpr std::string_view kWhere = "fivetowers play";
constexpr std::string_view kHelp =
    "Usage: fivetowers [GLOBAL OPTIONS] play [--width N] [--height N] [--fullscreen]\n"
    "                  [--fps N] [--no-vsync] [--mute] [--high-contrast] [--course]\n"
    "                  [--screenshot FILE --frames N]\n"
    "\n"
    "Plays the game in a window (OpenGL ES 3). Options:\n"
    "  --width N, --height N   window size in screen points (default 1280 x 720)\n"
    "  --fullscreen            start full screen (F11 switches while playing)\n"
    "  --fps N                 frame cap, 0 for none (default 60); vsync is used when available\n"
    "  --no-vsync              do not wait for the display's refresh\n"
    "  --mute                  no sound device\n"
    "  --high-contrast         the interface in high contrast, nothing half transparent\n"
    "                          (also a toggle in the game's settings, remembered)\n"
    "  --course                a small practice course instead of the towers\n"
    "  --screenshot FILE       with --frames N: play N frames, write the last one as a PNG, quit\n"
    "  --frames N              stop after N frames\n"
    "Keys: WASD or the arrows move, Space jumps, Left Shift slides, F slaps, Escape closes\n"
    "the advertisement on screen or declines the open popup; the right mouse button turns\n"
    "the camera and the wheel zooms; F11 switches full screen; F12 writes a screenshot to\n"
    "the data directory. Keys are rebound in keys.json there.\n"
    "Without a display, run 'fivetowers sim' for the headless game.\n";

// Accepts the text only when all of it is a number from low to high, and leaves out untouched
// otherwise. from_chars skips no blanks and takes no plus sign, so "+60" and "60fps" are both
// refused.
bool ParseInt(std::string_view text, int low, int high, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
}

// Each row sets one of the two member pointers and leaves the other null. Parse writes through
// window whenever plain is null, so a row with neither would dereference a null member pointer.
struct IntOption {
    std::string_view name;
    int low, high;
    int PlayOptions::*plain;
    int engine::WindowOptions::*window;
};
// --fps may be 0, which means no cap, but --frames starts at 1 because Parse reads 0 frames as
// "not given".
constexpr IntOption kIntOptions[] = {
    {"--width", 320, 16384, nullptr, &engine::WindowOptions::width},
    {"--height", 240, 16384, nullptr, &engine::WindowOptions::height},
    {"--fps", 0, 1000, &PlayOptions::frameCap, nullptr},
    {"--frames", 1, 10000000, &PlayOptions::frames, nullptr},
};

// Returns kExitOk, or the usage error's status.
int Parse(Args args, PlayOptions& o, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--fullscreen") { o.window.fullscreen = true; continue; }
        if (a == "--no-vsync") { o.window.vsync = false; continue; }
        if (a == "--mute") { o.sound = false; continue; }
        if (a == "--high-contrast") { o.highContrast = true; continue; }
        if (a == "--course") { o.course = true; continue; }
        if (a == "--screenshot") {
            // The increment moves onto the file word, so the loop carries on behind it.
            if (++i == args.size()) return UsageError(err, kWhere, "--screenshot needs a file");
            o.screenshot = std::string(args[i]);
            continue;
        }
        const IntOption* opt = nullptr;
        for (const IntOption& candidate : kIntOptions)
            if (candidate.name == a) opt = &candidate;
        if (!opt) return UsageError(err, kWhere, "unexpected argument " + std::string(a));
        int value = 0;
        // The order matters: the end of the list is tested before args[i] is read. "--width 100"
        // fails in ParseInt because 100 is below 320.
        if (++i == args.size() || !ParseInt(args[i], opt->low, opt->high, value))
            return UsageError(err, kWhere,
                              std::string(a) + " takes a whole number from " + std::to_string(opt->low) +
                                  " to " + std::to_string(opt->high));
        // "--fps 30" ends up in o.frameCap, "--width 800" in o.window.width.
        if (opt->plain) o.*(opt->plain) = value;
        else o.window.*(opt->window) = value;
    }
    // Has to wait until the loop is over, since --frames may come after --screenshot.
    if (!o.screenshot.empty() && o.frames == 0)
        return UsageError(err, kWhere, "--screenshot needs --frames N");
    return kExitOk;
}

}  // namespace

int PlayCommand(Args args, std::ostream& out, std::ostream& err) {
    // The whole list is searched before parsing, so --help wins even beside an option Parse would
    // refuse.
    if (WantsHelp(args)) {
        out << kHelp;
        return kExitOk;
    }
    PlayOptions options;
    if (const int status = Parse(args, options, err); status != kExitOk) return status;
    // Comes from the global options, not from play's own arguments, so Parse does not fill it in.
    options.dataDirectory = engine::DataDirectory();
    PlaySession session(options);
    std::string error;
    if (!session.Open(error)) {
        err << kWhere << ": " << error << "; run 'fivetowers sim' for the headless game\n";
        return kExitFailure;
    }
    return session.Run(err);
}

}  // namespace app
