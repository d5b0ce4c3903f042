/*
 * Checks an address as plain text and hands an accepted one to the opener registered with the
 * current engine. IsOpenableUrl stops at the first rule broken, so the reason names that one only.
 */
#include "platform/os/UrlOpener.h"

#include "engine/core/EngineServices.h"
#include "engine/core/Log.h"
#include "platform/PrintableText.h"
#include "platform/os/UrlOpenerHeadless.h"

namespace platform {
namespace {

// Returns false so that a check can set the reason and leave in one statement; a null reason is
// skipped.
bool Refuse(std::string* reason, std::string_view why) {
    if (reason) *reason = why;
    return false;
}

// Changes ASCII letters only, so the result does not depend on the locale as std::tolower does.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url, std::string* reason) {
    if (url.empty()) return Refuse(reason, "empty address");
    // A program given the address as an argument could take a leading "-" for an option.
    if (url.front() == '-') return Refuse(reason, "an address may not start with \"-\"");
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return Refuse(reason, "control characters are not allowed");
        if (c == ' ') return Refuse(reason, "blanks are not allowed");
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return Refuse(reason, "only http and https addresses are opened");
    }
    // A backslash is a path separator to some openers and part of the host to others.
    if (url.find('\\') != std::string_view::npos) return Refuse(reason, "backslashes are not allowed");
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // "good.example@evil.example" opens evil.example.
    if (authority.find('@') != std::string_view::npos)
        return Refuse(reason, "user information is not allowed");
    for (unsigned char c : authority)
        if (c >= 0x80) return Refuse(reason, "the host must be plain ASCII");
    if (authority.empty() || authority.front() == ':') return Refuse(reason, "no host");
    return true;
}

// Nothing installed: a headless opener of the engine's own, so what it remembers
// goes with the engine too.
UrlOpener& UrlOpener::Current() {
    engine::EngineServices& services = engine::EngineServices::Current();
    if (UrlOpener* installed = services.Find<UrlOpener>()) return *installed;
    return services.Get<HeadlessUrlOpener>();
}

UrlOpener* UrlOpener::Install(std::unique_ptr<UrlOpener> opener) {
    return engine::EngineServices::Current().Install(std::move(opener));
}

bool OpenUrl(std::string_view url) {
    std::string reason;
    // Checked before Current(), so a refused address reaches no opener.
    if (!IsOpenableUrl(url, &reason)) {
        // The address itself may hold control characters: logged escaped.
        engine::LogError("open url refused ({}): {}", reason, PrintableText(url.substr(0, 200)));
        return false;
    }
    return UrlOpener::Current().Open(std::string(url));
}

}  // namespace platform
