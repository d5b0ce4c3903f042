#pragma once
// Opening a web address outside the game. Addresses can come from outside (the
// more-games link is remote configuration), so only http and https addresses
// with a host, without blanks or control characters and not starting with "-"
// are handed on, and never through a shell. The installed opener decides what
// "open" means: headless, the address is logged, not opened.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Whether `url` may be opened; when not, `reason` says why.
bool IsOpenableUrl(std::string_view url, std::string* reason = nullptr);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Called only with addresses IsOpenableUrl accepts; false when it could not be started.
    virtual bool Open(const std::string& url) = 0;

    // The installed opener; the headless one while none is installed.
    static UrlOpener& Current();
    // Replaces the installed opener (nullptr goes back to the headless one); returns it.
    static UrlOpener* Install(std::unique_ptr<UrlOpener> opener);
};

// Checks the address and opens it with the installed opener; a refused address
// is logged and not opened. True when it was handed on.
bool OpenUrl(std::string_view url);

}  // namespace platform
