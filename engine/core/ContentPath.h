#pragma once
// Where the shipped data (content/) lives: $FIVETOWERS_CONTENT, else the folder the
// build was configured from, so tests and the built executable find it in place.
#include <string>
#include <string_view>

namespace engine {

const std::string& ContentDirectory();
// ContentDirectory() + "/" + relative.
std::string ContentPath(std::string_view relative);

}  // namespace engine
