/*
 * Reports success for each address it records, so callers proceed as if it had opened.
 */
#include "platform/os/UrlOpenerHeadless.h"

#include "engine/core/Log.h"

namespace platform {

bool HeadlessUrlOpener::Open(const std::string& url) {
    engine::Log("open url (headless, not opened): {}", url);
    opened.push_back(url);
    return true;
}

}  // namespace platform
