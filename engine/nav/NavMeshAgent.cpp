#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/nav/Navigation.h"

namespace engine {

namespace {

// Closer than this to the stopping point counts as arrived.
constexpr float kArrived = 1e-3f;
// A walker that ends a step this far from where it meant to be was pushed aside by the
// mesh's edge; it plans again from where it is.
constexpr float kOffCourse = 0.05f;
// Anything that moves the transform further than this between steps moved the agent.
constexpr float kMovedElsewhere = 1e-4f;

}  // namespace

void NavMeshAgent::OnEnable() {
    navigation = &engine().GetSubsystem<Navigation>();
    navigation->Register(*this);
    warnedOffMesh = false;
    placed = false;
    EnsurePlaced();
}

void NavMeshAgent::OnDisable() {
    if (navigation) navigation->Unregister(*this);
    ResetPath();
    currentSpeed = 0.0f;
    velocity_ = vec3::zero;
    placed = false;
}

bool NavMeshAgent::isOnNavMesh() const {
    return placed && navigation && navigation->mesh() == mesh &&
           navigation->meshGeneration() == placedGeneration;
}

// Leaves the agent as it was when `point` is off the mesh.
bool NavMeshAgent::PlaceAt(const Vector3& point, bool warnIfOff) {
    NavMesh* current = navigation ? navigation->mesh() : nullptr;
    NavLocation found;
    if (!current || current->Locate(point, found) != NavStatus::Ok) {
        if (current && warnIfOff && !warnedOffMesh) {
            LogWarning("NavMeshAgent on '{}' is not close enough to the navigation mesh",
                       gameObject().name);
            warnedOffMesh = true;
        }
        return false;
    }
    mesh = current;
    location = found;
    placedGeneration = navigation->meshGeneration();
    placed = true;
    transform().SetPosition(location.position);
    lastWritten = location.position;
    return true;
}

// Puts the agent on the current mesh if it is not (first enabling, a new bake), and
// follows it when something else moved the transform.
bool NavMeshAgent::EnsurePlaced() {
    if (!isActiveAndEnabled() || !navigation) return false;
    if (!isOnNavMesh()) {
        const bool hadPath = hasPath_;
        if (!PlaceAt(transform().position(), true)) {
            ResetPath();
            return false;
        }
        if (hadPath) replan = true;
        return true;
    }
    const Vector3 now = transform().position();
    if (glm::distance(now, lastWritten) > kMovedElsewhere) {
        const bool hadPath = hasPath_;
        if (!PlaceAt(now, true)) {
            ResetPath();
            return false;
        }
        if (hadPath) replan = true;
    }
    return true;
}

bool NavMeshAgent::PlanFrom(const Vector3& target) {
    // Planned aside, so a failed request leaves the path being walked untouched.
    NavPathInfo info;
    const NavStatus status = mesh->FindPath(location.position, target, planned, info);
    if (status != NavStatus::Ok && status != NavStatus::Partial) return false;
    corners = planned;
    cornerCount = info.cornerCount;
    truncated = info.truncated;
    lengthAfter[cornerCount - 1] = 0.0f;
    for (int i = cornerCount - 2; i >= 0; --i)
        lengthAfter[i] = lengthAfter[i + 1] + glm::distance(corners[i], corners[i + 1]);
    // Corner 0 is where the agent stands.
    nextCorner = std::min(1, cornerCount - 1);
    hasPath_ = true;
    replan = false;
    pathStatus_ = status == NavStatus::Ok ? NavPathStatus::Complete : NavPathStatus::Partial;
    destination_ = target;
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!EnsurePlaced()) return false;
    return PlanFrom(target);
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    cornerCount = 0;
    nextCorner = 0;
    truncated = false;
    replan = false;
    pathStatus_ = NavPathStatus::Invalid;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!isActiveAndEnabled() || !PlaceAt(position, false)) return false;
    ResetPath();
    currentSpeed = 0.0f;
    velocity_ = vec3::zero;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || cornerCount == 0) return 0.0f;
    float remaining = 0.0f;
    if (nextCorner < cornerCount)
        remaining = glm::distance(location.position, corners[nextCorner]) + lengthAfter[nextCorner];
    // A cut-short path ends before the destination: count at least the straight gap, so the
    // agent never looks arrived at the end of the part it knows.
    if (truncated) remaining += glm::distance(corners[cornerCount - 1], destination_);
    return remaining;
}

void NavMeshAgent::Step(float dt) {
    if (dt <= 0.0f) return;
    if (!EnsurePlaced()) {
        currentSpeed = 0.0f;
        velocity_ = vec3::zero;
        return;
    }
    if (hasPath_ && replan && !PlanFrom(destination_)) ResetPath();
    if (!hasPath_ || isStopped) {
        currentSpeed = 0.0f;
        velocity_ = vec3::zero;
        return;
    }

    const float toGo = remainingDistance() - stoppingDistance;
    if (toGo <= kArrived) {
        currentSpeed = 0.0f;
        velocity_ = vec3::zero;
        return;
    }
    // Brake so as to come to rest at the stopping point: v^2 = 2 a d.
    float desired = std::max(0.0f, speed);
    if (acceleration > 0.0f) {
        desired = std::min(desired, std::sqrt(2.0f * acceleration * toGo));
        currentSpeed = MoveTowards(currentSpeed, desired, acceleration * dt);
    } else {
        currentSpeed = desired;
    }
    float budget = std::min(currentSpeed * dt, toGo);

    const Vector3 start = location.position;
    while (budget > 1e-6f && nextCorner < cornerCount) {
        const Vector3 corner = corners[nextCorner];
        const float gap = glm::distance(location.position, corner);
        const bool reaches = gap <= budget;
        const Vector3 aim =
            reaches ? corner : location.position + (corner - location.position) * (budget / gap);
        if (mesh->MoveAlongSurface(location, aim) != NavStatus::Ok) {
            replan = true;
            break;
        }
        if (glm::distance(location.position, aim) > kOffCourse) {
            replan = true;
            break;
        }
        if (!reaches) break;
        budget -= gap;
        ++nextCorner;
    }
    if (nextCorner >= cornerCount && truncated) replan = true;

    velocity_ = (location.position - start) / dt;
    Face(dt);
    lastWritten = location.position;
}

void NavMeshAgent::Face(float dt) {
    Quaternion rotation = transform().rotation();
    const Vector3 flat(velocity_.x, 0.0f, velocity_.z);
    if (angularSpeed > 0.0f && glm::dot(flat, flat) > 1e-8f)
        rotation = RotateTowards(rotation, LookRotation(glm::normalize(flat), vec3::up),
                                 angularSpeed * dt);
    transform().SetPositionAndRotation(location.position, rotation);
}

}  // namespace engine
