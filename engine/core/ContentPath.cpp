/*
 * Picks the data folder once, on the first call, so later changes to the environment variable have
 * no effect; an empty variable counts as unset.
 */
#include "engine/core/ContentPath.h"

#include <cstdlib>

#ifndef FT_CONTENT_DIR
#define FT_CONTENT_DIR "content"
#endif

namespace engine {

const std::string& ContentDirectory() {
    static const std::string dir = [] {
        const char* env = std::getenv("FIVETOWERS_CONTENT");
        return std::string(env && *env ? env : FT_CONTENT_DIR);
    }();
    return dir;
}

std::string ContentPath(std::string_view relative) {
    std::string p = ContentDirectory();
    p += '/';
    p += relative;
    return p;
}

}  // namespace engine
