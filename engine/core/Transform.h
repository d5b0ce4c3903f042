#pragma once
// Position, rotation and scale of an object, with its place in the hierarchy.
// World values are cached and recomputed lazily; every change bumps `version`,
// which is how physics notices colliders moved by tweens or parenting.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Object;
class Transform;

enum class Space { Self, World };

// Hears every change of the transforms it watches, and of their ancestors: physics
// watches its colliders' transforms, so a step looks only at those that moved.
class TransformWatcher {
public:
    virtual void TransformChanged(const Transform& transform, int tag) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(Object& owner) : object_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& gameObject() const { return *object_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * vec3::forward; }
    Vector3 right() const { return rotation() * vec3::right; }
    Vector3 up() const { return rotation() * vec3::up; }
    // Turns the object so that its forward is `direction`.
    void SetForward(const Vector3& direction) { SetRotation(LookRotation(direction, vec3::up)); }

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = vec3::up);

    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose by default, like re-parenting in an editor.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path "a/b/c" through children.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    std::uint32_t version() const { return version_; }

    // One watcher per transform; `tag` is the watcher's own (its record of this transform).
    void SetWatcher(TransformWatcher* watcher, int tag) {
        watcher_ = watcher;
        watchTag_ = tag;
    }
    TransformWatcher* watcher() const { return watcher_; }
    int watchTag() const { return watchTag_; }

private:
    friend class Object;
    friend class Engine;
    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    Object* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = IdentityRotation();
    Vector3 localScale_{1.0f};

    mutable bool worldDirty_ = true;
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_ = IdentityRotation();
    std::uint32_t version_ = 1;
    TransformWatcher* watcher_ = nullptr;
    int watchTag_ = -1;
};

}  // namespace engine
