/*
 * Builds the settings from one or two JSON files and installs the service they configure. The
 * shipped section is read first, a file given as the option is laid over it, and only the merged
 * object is parsed. Installing passes ownership of the service to RemoteConfig, then requests the
 * pump from the engine.
 */
#include "platform/remoteconfig/RemoteConfigStandInSetup.h"

#include <cctype>
#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "platform/remoteconfig/RemoteConfigPump.h"

namespace platform {
namespace {

bool IsUrl(const std::string& text) {
    auto starts = [&](std::string_view p) {
        if (text.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// An unreadable document, or a section that is absent or not an object, gives an empty object, so
// callers merge and parse without checks.
engine::Json Section(const std::optional<engine::Json>& document) {
    if (document && document->is_object()) {
        auto it = document->find("standIn");
        if (it != document->end() && it->is_object()) return *it;
    }
    return engine::Json::object();
}

}  // namespace

RemoteConfigStandInSettings LoadRemoteConfigStandInSettings(const std::string& contentFile,
                                                            const std::string& option) {
    engine::Json standIn = Section(engine::ReadJsonFile(contentFile));
    std::string source = contentFile;
    if (!option.empty()) {
        source = option;
        if (!IsUrl(option)) {
            // Unreadable now: logged here, and the fetch will fail the same way.
            engine::Json own = Section(engine::ReadJsonFile(option));
            // Replaces whole top-level keys: a shipped latency of 0.5 under an own latency of 2
            // gives 2, and shipped keys the file lacks stay.
            for (auto it = own.begin(); it != own.end(); ++it) standIn[it.key()] = it.value();
        }
    }
    RemoteConfigStandInSettings settings = RemoteConfigStandInSettings::FromJson(standIn);
    // Set after parsing, so a "source" key in either section cannot override the choice made
    // above.
    settings.source = source;
    return settings;
}

RemoteConfigStandIn& InstallRemoteConfigStandIn(engine::Engine& engine,
                                                RemoteConfigStandInSettings settings,
                                                std::string activatedPath) {
    // The current engine at each call: the service is installed for the process.
    auto clock = [] {
        engine::Engine* e = engine::Engine::Current();
        return e ? e->time().unscaledTime : 0.0;
    };
    auto service = std::make_unique<RemoteConfigStandIn>(
        std::move(settings), clock, engine.config().seed, std::move(activatedPath));
    // The downcast relies on Install returning the object it was just given.
    auto& installed = static_cast<RemoteConfigStandIn&>(*RemoteConfig::Install(std::move(service)));
    engine.GetSubsystem<RemoteConfigPump>();
    return installed;
}

}  // namespace platform
