#pragma once
// Headless: an address is logged and remembered, never opened.
#include <string>
#include <vector>

#include "platform/os/UrlOpener.h"

namespace platform {

class HeadlessUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened; }

private:
    std::vector<std::string> opened;
};

}  // namespace platform
