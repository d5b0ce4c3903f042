/*
 * Answers the remote-configuration calls from a JSON document in a file or at a loopback address.
 * Values are kept as text: a fetch fills fetched, Activate moves that to activated, and the
 * getters look in activated before defaults, converting on each read. Callbacks are posted to
 * queue and do not run inside the call that takes them. A network fetch blocks only a worker
 * thread, which AwaitAnswer polls; Complete ends each fetch that the cache did not answer.
 * Activated values are also saved to activatedPath for the next start.
 */
#include "platform/remoteconfig/RemoteConfigStandIn.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/remoteconfig/LoopbackHttp.h"
#include "engine/core/Text.h"
#include "platform/PrintableText.h"

namespace platform {
namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

using engine::TrimBlanks;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

bool IsHttpSource(std::string_view source) { return StartsWithNoCase(source, "http://"); }

}  // namespace

RemoteConfigStandIn::RemoteConfigStandIn(RemoteConfigStandInSettings settings, Clock clock,
                                         std::uint64_t seed, std::string activatedPath)
    : settings(std::move(settings)),
      queue(std::move(clock)),
      random(seed),
      activatedPath(std::move(activatedPath)) {
    // Needs activatedPath, so it comes after the members are set. Values activated in an earlier
    // run then answer the getters before the first fetch.
    LoadActivated();
}

std::string RemoteConfigStandIn::ValueText(const engine::Json& value) {
    // Strings go in without quotes, other values as JSON text: 5 becomes "5" and an array keeps
    // its brackets.
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

std::string RemoteConfigStandIn::ValueText(const RemoteConfigValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        // Uses the JSON spelling, so a default reads the same as a number from the document.
        std::string operator()(double d) const { return engine::Json(d).dump(); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

bool RemoteConfigStandIn::TextToBool(std::string_view text) {
    text = TrimBlanks(text);
    // These are lower case, so only the text is folded: " YES " is true. Anything else is false,
    // including "2" and an empty text.
    static constexpr std::string_view truths[] = {"1", "true", "t", "yes", "y", "on"};
    for (std::string_view t : truths) {
        if (t.size() != text.size()) continue;
        bool same = true;
        for (size_t i = 0; i < t.size() && same; ++i) same = Lower(text[i]) == t[i];
        if (same) return true;
    }
    return false;
}

std::int64_t RemoteConfigStandIn::TextToLong(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars does not take a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && ptr == text.data() + text.size()) return value;
    // A decimal fraction or exponent: the whole part, held within range.
    const double d = TextToDouble(text);
    if (!std::isfinite(d)) return 0;
    // The bound is 2 to the 63rd, one above the largest int64, and casting a double from there up
    // is undefined. "9223372036854775808" is out of range for from_chars, arrives here and gives
    // the maximum.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    // Cuts toward zero: "2.9" gives 2, "-2.9" gives -2 and "1e3" gives 1000.
    return static_cast<std::int64_t>(d);
}

double RemoteConfigStandIn::TextToDouble(std::string_view text) {
    const std::string s(TrimBlanks(text));
    if (s.empty()) return 0.0;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(s.c_str(), &end);
    // The whole text has to be a finite number: "12px", "inf" and "1e999" all give 0.0.
    if (end != s.c_str() + s.size() || !std::isfinite(value)) return 0.0;
    return value;
}

// An activated value hides the default even when it does not convert: "abc" read by GetLong gives
// 0, not the default. The pointer leads into the maps, so it must be used before they change.
const std::string* RemoteConfigStandIn::Find(std::string_view key) const {
    if (auto it = activated.find(key); it != activated.end()) return &it->second;
    if (auto it = defaults.find(key); it != defaults.end()) return &it->second;
    return nullptr;
}

bool RemoteConfigStandIn::GetBoolean(std::string_view key) const {
    const std::string* text = Find(key);
    return text && TextToBool(*text);
}

std::int64_t RemoteConfigStandIn::GetLong(std::string_view key) const {
    const std::string* text = Find(key);
    return text ? TextToLong(*text) : 0;
}

double RemoteConfigStandIn::GetDouble(std::string_view key) const {
    const std::string* text = Find(key);
    return text ? TextToDouble(*text) : 0.0;
}

std::string RemoteConfigStandIn::GetString(std::string_view key) const {
    const std::string* text = Find(key);
    return text ? *text : std::string();
}

void RemoteConfigStandIn::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = settings.dependencyStatus;
    queue.Post(0.0, [done = std::move(done), status] {
        // Calling an empty std::function would throw.
        if (done) done(status);
    });
}

void RemoteConfigStandIn::SetDefaults(const RemoteConfigDefaultsMap& values,
                                      std::function<void()> done) {
    // Replaces the whole earlier set at once, so the getters see the new defaults before done
    // runs.
    defaults.clear();
    for (const auto& [key, value] : values) defaults.emplace(key, ValueText(value));
    queue.Post(0.0, std::move(done));
}

RemoteConfigStandIn::FetchOutcome RemoteConfigStandIn::ValuesOf(
    const std::optional<engine::Json>& document, const std::string& source) {
    if (!document) return {std::nullopt, "unreadable or malformed JSON"};
    // find is asked only of an object; for other documents end() fills the place and the next test
    // refuses them.
    auto values = document->is_object() ? document->find("values") : document->end();
    if (!document->is_object() || values == document->end() || !values->is_object()) {
        engine::LogError("remote config stand-in: {}: no \"values\" object", PrintableText(source));
        return {std::nullopt, "no \"values\" object"};
    }
    Values out;
    for (auto it = values->begin(); it != values->end(); ++it)
        out.emplace(it.key(), ValueText(it.value()));
    return {std::move(out), {}};
}

RemoteConfigStandIn::FetchOutcome RemoteConfigStandIn::ReadSource() {
    const std::string& source = settings.source;
    if (source.empty()) {
        engine::LogWarning("remote config stand-in: no source configured, the fetch fails");
        return {std::nullopt, "no source configured"};
    }
    std::string why;
    HttpUrl url;
    // Caught first, because the next test would take it for a file path.
    if (StartsWithNoCase(source, "https://")) {
        why = "only http:// loopback addresses are fetched";
    } else if (!IsHttpSource(source)) {
        return ValuesOf(engine::ReadJsonFile(source), source);
    } else if (!ParseHttpUrl(source, url, &why)) {
        // `why` says what is wrong with the address
    } else if (!IsLoopbackHost(url.host)) {
        why = "only loopback hosts are allowed";
    } else {
        // Neither values nor an error: Fetch takes this as the sign to start the worker.
        return {};  // fetched on a worker thread
    }
    engine::LogError("remote config stand-in: {}: {}", PrintableText(source), why);
    return {std::nullopt, why};
}

void RemoteConfigStandIn::Fetch(double cacheExpirationSeconds, std::function<void()> done) {
    ++fetchCount;
    const double now = queue.Now();
    // With a success at 100 and an expiration of 60, a call at 130 reuses the values and a call at
    // 160 fetches again.
    if (lastSuccessAt && now - *lastSuccessAt < cacheExpirationSeconds) {
        // Fresh enough: the values fetched last time stand.
        lastFetchStatus = LastFetchStatus::Success;
        lastFetchError.clear();
        queue.Post(0.0, std::move(done));
        return;
    }
    lastFetchStatus = LastFetchStatus::Pending;
    FetchOutcome refused = ReadSource();
    // A file that was read well also has an empty error, so the kind of source is needed to tell
    // it from a network fetch.
    if (IsHttpSource(settings.source) && refused.error.empty()) {
        // The network waits on its own thread; only the answer comes to the main one.
        try {
            // The worker gets copies of the address and the timeout and touches no member. The
            // future is shared because it can only be moved, while a std::function needs a
            // callable that can be copied.
            auto answer = std::make_shared<std::future<HttpResponse>>(std::async(
                std::launch::async, [url = settings.source, timeout = settings.fetchTimeout] {
                    return LoopbackHttpGet(url, timeout);
                }));
            // done is moved only once the thread has started; if std::async throws, it is still
            // whole for the Post below.
            AwaitAnswer(std::move(answer), std::move(done), settings.latency);
            return;
        } catch (const std::system_error& e) {
            engine::LogError("remote config stand-in: the fetch cannot start: {}", e.what());
            refused = {std::nullopt, "the fetch cannot start"};
        }
    }
    // By now a file has been read or the source refused; only the result waits for the latency,
    // and the status stays Pending until then.
    queue.Post(settings.latency,
               [this, outcome = std::move(refused), done = std::move(done)]() mutable {
                   Complete(std::move(outcome), done);
               });
}

void RemoteConfigStandIn::AwaitAnswer(PendingAnswer answer, std::function<void()> done,
                                      double delay) {
    queue.Post(delay, [this, answer = std::move(answer), done = std::move(done)]() mutable {
        // Asks without blocking the frame. If the worker is still busy, the question is posted
        // again, and the running Pump leaves it for the next one.
        if (answer->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            AwaitAnswer(std::move(answer), std::move(done), 0.0);
            return;
        }
        // A future gives its result once; both ways on from here end in Complete and post nothing
        // more.
        const HttpResponse response = answer->get();
        const std::string source = PrintableText(settings.source);
        if (!response.ok) {
            engine::LogError("remote config stand-in: {}: {}", source, response.error);
            Complete({std::nullopt, response.error}, done);
            return;
        }
        Complete(ValuesOf(engine::ParseJson(response.body, source), settings.source), done);
    });
}

void RemoteConfigStandIn::Complete(FetchOutcome outcome, const std::function<void()>& done) {
    // A number is drawn only when there are values and a rate is set, so refused fetches leave the
    // random sequence where it was.
    if (outcome.values && settings.fetchFailureRate > 0.0 &&
        random.Range(0.0f, 1.0f) < settings.fetchFailureRate) {
        engine::LogWarning("remote config stand-in: the fetch fails (configured failure rate)");
        outcome = {std::nullopt, "configured failure rate"};
    }
    if (outcome.values) {
        fetched = std::move(outcome.values);
        lastFetchStatus = LastFetchStatus::Success;
        lastFetchError.clear();
        // The cache age counts from the delivery, not from the call to Fetch.
        lastSuccessAt = queue.Now();
    } else {
        // fetched and lastSuccessAt stay as they were, so values from an earlier fetch can still
        // be activated.
        lastFetchStatus = LastFetchStatus::Failure;
        lastFetchError = std::move(outcome.error);
    }
    // Comes last, so that done already finds the new status and values.
    if (done) done();
}

void RemoteConfigStandIn::Activate(std::function<void(bool)> done) {
    bool changed = false;
    if (fetched) {
        // Compared before the move empties fetched. The set is replaced whole, so a key missing
        // from the new values falls back to its default.
        changed = *fetched != activated;
        activated = std::move(*fetched);
        // A moved-from optional still counts as filled; without the reset a second Activate would
        // overwrite activated with what is left of the map.
        fetched.reset();
        SaveActivated();
    }
    // The getters answer with the new values already; only the report waits. With nothing fetched
    // it says false.
    queue.Post(0.0, [done = std::move(done), changed] {
        if (done) done(changed);
    });
}

void RemoteConfigStandIn::LoadActivated() {
    if (activatedPath.empty()) return;
    std::error_code ec;
    // A missing file is normal before the first activation, so it is not logged.
    if (!std::filesystem::exists(activatedPath, ec)) return;
    auto document = engine::ReadJsonFile(activatedPath);
    const engine::Json* values = nullptr;
    if (document && document->is_object()) {
        auto it = document->find("values");
        // Points into document, which therefore has to outlive the loop below.
        if (it != document->end() && it->is_object()) values = &*it;
    }
    if (!values) {
        engine::LogError("remote config stand-in: {}: unusable, starting without activated values",
                         PrintableText(activatedPath));
        return;
    }
    for (auto it = values->begin(); it != values->end(); ++it)
        activated.emplace(it.key(), ValueText(it.value()));
}

void RemoteConfigStandIn::SaveActivated() const {
    if (activatedPath.empty()) return;
    engine::Json values = engine::Json::object();
    // Written as JSON strings, which ValueText hands back unchanged on loading, so "5" stays "5".
    for (const auto& [key, text] : activated) values[key] = text;
    engine::Json document = engine::Json::object();
    document["values"] = std::move(values);
    engine::WriteJsonFile(activatedPath, document);
}

}  // namespace platform
