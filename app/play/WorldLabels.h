#pragma once
// The labels a person playing in the window reads in the world: each racer's name over
// its head, each checkpoint's number over its marker (kept at one size on screen by a
// constant-size component, so a far checkpoint still reads) and what each stand gives.
// The renderer draws texts on objects outside any canvas where those objects stand.
#include "engine/math/Math.h"

namespace engine {
class Engine;
}

namespace app {

class WorldLabels {
public:
    static constexpr engine::Vector3 kNameAt{0.0f, 2.4f, 0.0f};
    static constexpr engine::Vector3 kNumberAt{0.0f, 3.2f, 0.0f};
    static constexpr engine::Vector3 kStandAt{0.0f, 1.6f, 0.0f};
    static constexpr float kNameSize = 30.0f;
    static constexpr float kNumberSize = 24.0f;
    static constexpr float kStandSize = 30.0f;

    // Adds the labels the scene's racers, checkpoints and stands do not have yet.
    static void Add(engine::Engine& engine);
};

}  // namespace app
