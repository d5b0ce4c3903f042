/*
 * Spends each frame's walking distance leg by leg, then writes the position once and turns the
 * object towards the last leg walked. Update does nothing until StartFromBeginning has found a
 * path with points, and a path found empty later stops the walk until that is called again. The
 * position is read from the transform every frame, so a move made elsewhere is carried on from.
 */
#include "engine/path/PathFollower.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/path/WaypointPath.h"

namespace engine {

void PathFollower::StartFromBeginning() {
    paused_ = false;
    reachedEnd_ = false;
    target_ = 0;
    started_ = path && path->count() > 0;
    if (!started_) {
        LogWarning("PathFollower on '{}' has no path to follow", gameObject().name);
        return;
    }
    if (!moveToPath) {
        transform().SetPosition(path->waypoints.front());
        // Already standing on point 0, so the first leg leads to point 1; a lone point stays its
        // own target.
        target_ = path->count() > 1 ? 1 : 0;
    }
}

void PathFollower::Update() {
    if (!isMoving()) return;
    if (!path || path->count() == 0) {
        started_ = false;
        return;
    }
    const float dt = engine().time().deltaTime;
    const int count = path->count();
    // The path may have lost points since the last frame: with 3 left, a target of 5 becomes 2.
    target_ = std::clamp(target_, 0, count - 1);

    Transform& t = transform();
    Vector3 position = t.position();
    Vector3 heading = vec3::zero;
    float left = std::max(speed, 0.0f) * dt;
    // Each waypoint at most once per frame: a closed path with every point in one place
    // would otherwise go round for ever.
    for (int legs = 0; legs <= count && left > 0.0f; ++legs) {
        const Vector3& goal = path->waypoints[target_];
        Vector3 toGoal = goal - position;
        float gap = Magnitude(toGoal);
        if (gap > left) {
            heading = toGoal / gap;
            position += heading * left;
            break;
        }
        // With 5 left and a gap of 3 it lands on the point and takes 2 into the next leg. A zero
        // gap keeps the earlier heading, since dividing by it would give NaN.
        if (gap > 0.0f) heading = toGoal / gap;
        position = goal;
        left -= gap;
        if (target_ + 1 < count) {
            ++target_;
        } else if (path->closed) {
            target_ = 0;
        } else {
            reachedEnd_ = true;
            break;
        }
    }

    t.SetPosition(position);
    if (faceDirection) Face(heading, dt);
    // Comes last, so a handler that restarts the walk or moves the object is not overwritten.
    if (reachedEnd_ && onReachedEnd) onReachedEnd();
}

void PathFollower::Face(const Vector3& direction, float dt) {
    Vector3 flat(direction.x, 0.0f, direction.z);
    // A zero or purely vertical heading gives no level direction to face, so the rotation stays.
    if (SqrMagnitude(flat) < 1e-8f) return;
    Quaternion goal = LookRotation(flat);
    Transform& t = transform();
    t.SetRotation(turnSpeed > 0.0f ? RotateTowards(t.rotation(), goal, turnSpeed * dt) : goal);
}

}  // namespace engine
