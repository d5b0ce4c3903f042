#pragma once
// The characters' bodies: a small parametric rig (torso, head, hair, arms, legs, shoes)
// posed from the animator's current state and time. Standing on its feet at the origin,
// facing +Z, `height` tall. Pure arithmetic, so the poses can be checked without GL.
#include <array>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

enum class RigPaint : std::uint8_t { Skin, Costume, Trousers, Hair, Shoes };

struct RigPart {
    MeshId mesh = MeshId::Cube;
    Matrix4 local{1.0f};
    RigPaint paint = RigPaint::Skin;
};

class CharacterRig {
public:
    static constexpr int kParts = 10;
    using Parts = std::array<RigPart, kParts>;

    // `state` is the animator's state name ("Idle", "Run", "Jump", "Die", "Win", ...),
    // `seconds` how long it has played.
    static void Pose(std::string_view state, float seconds, float height, Parts& out);

    // Limb swing of a state at a time, in degrees: positive swings the left leg forward.
    static float Swing(std::string_view state, float seconds);
};

}  // namespace engine
