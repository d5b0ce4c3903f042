#pragma once
// The engine's escaping of outside text, under the name platform code uses.
#include "engine/core/Text.h"

namespace platform {

using engine::PrintableText;

}  // namespace platform
