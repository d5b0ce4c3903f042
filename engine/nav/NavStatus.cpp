/*
 * Maps each query outcome to a fixed string for messages; the strings are literals, so callers
 * never free them.
 */
#include "engine/nav/NavStatus.h"

namespace engine {

const char* NavStatusName(NavStatus status) {
    switch (status) {
        case NavStatus::Ok:
            return "Ok";
        case NavStatus::Partial:
            return "Partial";
        case NavStatus::NoMesh:
            return "NoMesh";
        case NavStatus::OffMesh:
            return "OffMesh";
        case NavStatus::StartOffMesh:
            return "StartOffMesh";
        case NavStatus::EndOffMesh:
            return "EndOffMesh";
        case NavStatus::InvalidInput:
            return "InvalidInput";
        case NavStatus::Failed:
            return "Failed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace engine
