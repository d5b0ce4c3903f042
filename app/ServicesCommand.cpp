/*
 * Starts the service managers headless on an engine, ticks them through a stretch of game time and
 * prints what they did. The preference store is put in place before the engine exists and taken
 * away after it is gone, which is why the engine lives in an inner scope. The configuration
 * entries and the advertising policy are read from the live managers inside that scope, while
 * analytics lines and reminders are counted from files in the data directory once it has closed.
 */
#include "app/ServicesCommand.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "API/Ads/Scripts/AdManager.h"
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "Scenes/ServiceSetup.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "platform/PrintableText.h"
#include "platform/notifications/NotificationScheduleFile.h"

namespace app {
namespace {

constexpr std::string_view kWhere = "fivetowers services";
constexpr std::string_view kHelp =
    "Usage: fivetowers [--data-dir DIR] [--ads FILE] [--remote-config FILE|URL] services [--seconds N]\n"
    "\n"
    "Starts the advertising, remote-configuration, analytics and reminder managers on their\n"
    "stand-in services, headless, for N seconds of game time (default 15), the way the game\n"
    "starts them at launch, with the saved preferences of the data directory. Then prints\n"
    "whether the remote configuration was fetched, its entries, the advertising policy in\n"
    "force, and how many analytics lines and reminders were written.\n";

// Headless frames outrun the network: a fetch still under way gets real time to
// end (a loopback fetch times out well within it) so the report tells how it ended.
void WaitForTheFetch(engine::Engine& engine) {
    constexpr auto kFetchGrace = std::chrono::seconds(10);
    const auto deadline = std::chrono::steady_clock::now() + kFetchGrace;
    // Three things end the wait: no manager, no fetch under way, or ten real seconds gone. Each
    // pass is one more tick, so game time can run past the asked seconds, and the short sleep
    // gives the network real time between ticks.
    while (RemoteConfigManager::Ins && RemoteConfigManager::Ins->IsFetching() &&
           std::chrono::steady_clock::now() < deadline) {
        engine.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A failed fetch also completes: it is reported as the failure it was.
std::string RemoteConfigState(const RemoteConfigManager* remote) {
    // A fetch that outlasted the wait is still incomplete and is reported here too, so the failure
    // text is read for completed fetches alone.
    if (!remote || !remote->IsFetchComplete()) return "not fetched";
    if (!remote->FetchFailure().empty())
        return "fetch failed: " + platform::PrintableText(remote->FetchFailure());
    return "fetched";
}

int CountLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    int n = 0;
    // Blank lines add nothing, and a file that cannot be opened counts 0 because the first getline
    // already fails.
    for (std::string line; std::getline(in, line);) n += !line.empty();
    return n;
}

}  // namespace

int ServicesCommand(Args args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kHelp;
        return kExitOk;
    }
    float seconds = 15.0f;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--seconds") {
            return UsageError(err, kWhere, "unexpected argument " + std::string(args[i]));
        }
        if (++i == args.size()) return UsageError(err, kWhere, "--seconds needs a number");
        std::string_view v = args[i];
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
        // The end check refuses trailing text such as 15s. The lower bound is written as a
        // negation so that nan, which from_chars accepts, is refused as well; a plain test for
        // seconds <= 0 would let it through.
        if (ec != std::errc{} || end != v.data() + v.size() || !(seconds > 0.0f) || seconds > 3600.0f)
            return UsageError(err, kWhere, "--seconds takes a number of seconds from 0 to 3600");
    }

    const std::filesystem::path data = engine::DataDirectory();
    auto store = engine::OpenPrefStore(engine::DefaultPrefStorePath());
    engine::Prefs::SetStore(store.get());
    {
        engine::Engine engine;
        ServiceOptions options;
        options.adsFile = GlobalOptions::Get().adsFile;
        options.remoteConfig = GlobalOptions::Get().remoteConfig;
        options.dataDirectory = data;
        engine::Json ads = ServiceSetup::InstallStandIns(engine, options);
        ServiceSetup::CreateManagers(engine, ads);
        while (engine.time().time < seconds) engine.Tick();
        WaitForTheFetch(engine);

        RemoteConfigManager* remote = RemoteConfigManager::Ins;
        out << "remote configuration: " << RemoteConfigState(remote) << '\n';
        if (remote) {
            for (std::size_t i = 0; i < remote->RemoteData.size(); ++i) {
                const auto& entry = remote->RemoteData[i];
                // Remote values may hold line breaks or escape sequences.
                out << "  " << i << '\t' << platform::PrintableText(entry.Key) << '\t'
                    << platform::PrintableText(entry.Data) << '\n';
            }
        }
        if (AdManager* manager = AdManager::Ins) {
            out << "advertising: " << (manager->IsAdsInited ? "started" : "not started") << ", policy "
                << manager->curSetting.ToJson() << '\n';
        }
    }
    // The store object dies when this function returns, so the global pointer to it is cleared
    // first. The engine is already destroyed by now and had the store available throughout its
    // teardown.
    engine::Prefs::SetStore(nullptr);
    out << "analytics lines: " << CountLines(data / "analytics.jsonl") << '\n';
    out << "reminders scheduled: "
        << platform::ReadNotificationSchedule((data / "notifications.json").string()).size() << '\n';
    return kExitOk;
}

}  // namespace app
