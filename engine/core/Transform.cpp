/*
 * Holds a tree of local positions, rotations and scales and works out world values on demand. A
 * local change marks the node and its descendants dirty; the next world read recomputes dirty
 * ancestors from the top down and caches the results. World setters convert their argument into
 * the parent's space and go through the local setters, so local values remain the source of
 * everything else. Reparenting keeps parent_ and the parent's children_ list in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

void Transform::MarkDirty() {
    // A dirty node's descendants are dirty too (computing a child cleans its parents first),
    // so the walk can stop at the first node that already is.
    ++version_;
    // Version and watcher come before the early return, so each change to this node counts even
    // with no world read in between. Descendants of an already dirty node are not told again.
    if (watcher_) watcher_->TransformChanged(*this, watchTag_);
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    // Applied to a point from right to left: scale, then rotation, then translation.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    if (parent_) {
        // Cleaning the parent first keeps the rule MarkDirty relies on, that a clean node has no
        // dirty ancestor.
        parent_->UpdateWorld();
        world_ = parent_->world_ * local;
        // Rotation is tracked apart from the matrix, where scale is mixed in; normalizing stops
        // rounding error from building up down the chain.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return Vector3(world_[3]);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

// Multiplies scales axis by axis up the chain, so 2 under a parent of 3 gives 6. Rotations between
// levels are ignored, which makes the result approximate under a rotated, unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

const Matrix4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetPosition(const Vector3& p) {
    if (parent_) {
        SetLocalPosition(Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const Quaternion& q) {
    if (parent_) {
        // World rotation is parent times local, so the parent's inverse goes on the left.
        SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // Both conversions read only the parent, so neither call disturbs the other's result.
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const {
    // A w of 0 leaves out the translation, while scale and rotation still apply.
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the node's own axes; on the left, as below, about
        // the world axes.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    // Turns the offset from the point, then the node itself by the same rotation: 180 degrees
    // about the y axis through the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 d = worldPosition - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (SqrMagnitude(d) > 1e-12f) SetRotation(LookRotation(d, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: a parent cannot become its own descendant.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;
    // Read before the links change; afterwards these would be computed from the new parent. If the
    // world pose is not to stay, the local values are kept and the node moves with its new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    worldDirty_ = false;  // force the walk below to reach every descendant
    MarkDirty();
    if (worldPositionStays) {
        SetRotation(worldRot);
        SetPosition(worldPos);
        Vector3 parentScale = newParent ? newParent->lossyScale() : vec3::one;
        // Divides by the parent's scale and restores its sign: world scale 6 under a parent of -2
        // gives 6 / 2 * -1 = -3. The lower bound prevents division by zero.
        SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale));
    }
    object_->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

// Each part takes the first child of that name and never backtracks: with two children named
// "Arm", "Arm/Hand" looks under the first only. An empty path gives null; "Arm/" finds the same
// node as "Arm".
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->object_->name == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions with this node already removed. Moving A in A, B, C to 3 leaves
    // two siblings, clamps to 2 and gives B, C, A, which is why SetAsLastSibling can pass the full
    // child count.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// The walk starts at the node itself, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

}  // namespace engine
