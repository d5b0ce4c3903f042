/*
 * Maps a preference type to its printable name; a value outside the enum falls through to
 * "unknown".
 */
#include "engine/prefs/PrefStore.h"

namespace engine {

std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "unknown";
}

}  // namespace engine
