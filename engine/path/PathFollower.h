#pragma once
// Walks its object along a WaypointPath at `speed` units per second of game clock,
// waypoint after waypoint. An open path ends at its last point (reachedEnd, then
// onReachedEnd once); a closed one goes round until paused. Distance left over at a
// waypoint carries on into the next leg, so the pace does not depend on the frame rate.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class WaypointPath;

class PathFollower : public Component {
public:
    WaypointPath* path = nullptr;
    float speed = 5.0f;
    // Turn to face the way it walks, about the vertical only so a walker stays upright.
    bool faceDirection = true;
    float turnSpeed = 0.0f;  // degrees per second; 0 turns at once
    // Walk from where the object stands to the first waypoint; otherwise jump onto it.
    bool moveToPath = true;

    std::function<void()> onReachedEnd;

    // Sets off towards the first waypoint, whatever it was doing (and unpauses).
    void StartFromBeginning();
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }

    bool isPaused() const { return paused_; }
    // Started, not paused and not at the end.
    bool isMoving() const { return started_ && !paused_ && !reachedEnd_; }
    bool reachedEnd() const { return reachedEnd_; }
    // The waypoint being walked to.
    int targetWaypoint() const { return target_; }

protected:
    void Update() override;

private:
    void Face(const Vector3& direction, float dt);

    int target_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool reachedEnd_ = false;
};

}  // namespace engine
