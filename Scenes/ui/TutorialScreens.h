#pragma once
// The tutorials' scene pieces: the tutorial panel with its dims and hint pictures, the slap
// hint and the caption after the transform tutorial (on the tutorial canvas), the regular
// controls the movement tutorial hides, the slap trigger around the player and the arrow
// over the player that points the way. The dims and hints let touches through: the move
// pad and the camera area under them are what the movement tutorial teaches.
struct MenuScreenParts;
class InterfaceButtons;

namespace engine {
class Engine;
class Transform;
}  // namespace engine

class TutorialScreens {
public:
    // How near an enemy comes before the slap tutorial opens.
    static constexpr float kSlapReach = 2.5f;
    // The arrow floats this high over the player's feet.
    static constexpr float kArrowHeight = 2.6f;
    // A layer the game's queries leave out, so the slap trigger never stands in a ray's way.
    static constexpr int kTriggerLayer = 2;

    static void Build(engine::Engine& engine, const MenuScreenParts& parts, const InterfaceButtons& buttons,
                      engine::Transform& canvas);
};
