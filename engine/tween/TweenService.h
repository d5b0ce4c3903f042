#pragma once
// Owns every tween and plays them in the frame's tween phase, after routines and
// delayed calls: scaled tweens on the game clock (standing still at time scale 0),
// unscaled ones on the unscaled clock. Tweens live in pooled slots and are reached
// through Tween handles; once the pool has grown to its working size, creating,
// playing and ending tweens allocates nothing beyond what a caller's callbacks need.
//
// A tween reads its start value when it starts (after its delay), plays in creation
// order with the others, and ends by completing or by being killed; killing does not
// complete unless asked. Tweens of destroyed objects are killed (their target, or the
// object of the transform they move); tweens with no target at all are killed when the
// scene is unloaded, as whatever their callbacks reach has most likely gone with it.
// Give a tween a persistent target to keep it across scene loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;
class Transform;
enum class TweenKind : std::uint8_t;

class TweenService final : public Subsystem {
public:
    explicit TweenService(Engine& engine);
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;
    ~TweenService() override;

    // The service of the current engine (made on first use).
    static TweenService& Current();

    // --- values through a getter and a setter (or a field); `target` may be null ---
    Tween FloatTo(Object* target, std::function<float()> get, std::function<void(float)> set,
                  float to, float duration);
    Tween FloatTo(Object* target, float* field, float to, float duration);
    // From a given value rather than the current one.
    Tween FloatFromTo(Object* target, float from, float to, float duration,
                      std::function<void(float)> set);
    Tween VectorTo(Object* target, std::function<Vector3()> get,
                   std::function<void(const Vector3&)> set, const Vector3& to, float duration);
    Tween VectorTo(Object* target, Vector3* field, const Vector3& to, float duration);
    Tween ColorTo(Object* target, std::function<Color()> get, std::function<void(const Color&)> set,
                  const Color& to, float duration);
    Tween ColorTo(Object* target, Color* field, const Color& to, float duration);

    // --- transforms (the transform's object is the target) ---
    Tween MoveTo(Transform& transform, const Vector3& to, float duration);
    Tween MoveLocalTo(Transform& transform, const Vector3& to, float duration);
    // One world axis only; the others stay free for whatever else moves the object.
    Tween MoveAxisTo(Transform& transform, Axis axis, float to, float duration);
    Tween RotateTo(Transform& transform, const Vector3& eulerDegrees, float duration,
                   RotateMode mode = RotateMode::Shortest);
    Tween RotateTo(Transform& transform, const Quaternion& to, float duration);
    Tween RotateLocalTo(Transform& transform, const Vector3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    Tween RotateLocalTo(Transform& transform, const Quaternion& to, float duration);
    Tween ScaleTo(Transform& transform, const Vector3& to, float duration);
    // World position from where the transform is through every waypoint, at even speed.
    Tween PathThrough(Transform& transform, std::span<const Vector3> waypoints, float duration,
                      PathShape shape = PathShape::Linear);
    // World position to `to` in `jumps` hops of height `power`.
    Tween JumpTo(Transform& transform, const Vector3& to, float power, int jumps, float duration);
    // Shakes the local position around where it is and comes back to it. `vibrato`
    // swings a second; `randomness` in degrees (0 swings back and forth on one line);
    // `snapping` rounds positions to whole units; `fadeOut` shrinks the swings.
    Tween ShakePosition(Transform& transform, float duration, const Vector3& strength,
                        int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                        bool fadeOut = true);

    // --- control ---
    bool IsActive(const Tween& tween) const;
    void Kill(const Tween& tween, bool complete = false);
    // Kills every tween with this target or moving this object's transform; returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    int KillTweensOf(const Transform& transform, bool complete = false);
    void KillAll(bool complete = false);
    int activeCount() const { return activeCount_; }
    // Pages of slots grown so far; pages are never given back, so this is the pool's peak.
    std::size_t pageCount() const { return pages_.size(); }

    // Plays every tween by the given clock steps. The frame loop calls it through
    // RunPhase with this frame's deltas; tweens made while it runs wait for the next.
    void Advance(float deltaTime, float unscaledDeltaTime);

    std::uint32_t phases() const override { return PhaseBit(FramePhase::Tweens); }
    void RunPhase(FramePhase phase) override;
    void OnObjectDestroyed(Object& object) override;
    void OnSceneUnloaded() override;

private:
    friend class Tween;
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    TweenSlot& At(std::uint32_t index) const;
    TweenSlot* Find(const Tween& tween) const;
    Tween Create(TweenKind kind, Object* target, Transform* transform, float duration,
                 TweenSlot*& slot);
    Tween CreateTransform(TweenKind kind, Transform& transform, const Vector4& to, float duration);
    void AddPage();
    void Step(std::uint32_t index, float delta);
    void Start(TweenSlot& slot);
    void Apply(TweenSlot& slot, float eased);
    void ApplyEnd(TweenSlot& slot);
    void KillSlot(std::uint32_t index, bool complete);
    void Settle(std::uint32_t index);
    void Release(std::uint32_t index);
    void MarkEnded(TweenSlot& slot);
    void Compact();
    template <class Predicate>
    int KillWhere(Predicate matches, bool complete);

    Engine* engine_;
    // Slots in fixed pages, so that a slot never moves while its callbacks run.
    std::vector<std::unique_ptr<TweenSlot[]>> pages_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Entry> order_;  // live tweens in creation order (ended ones dropped lazily)
    std::uint32_t nextGeneration_ = 1;
    int activeCount_ = 0;
    int iterating_ = 0;  // passes over order_ in progress; order_ is compacted only outside them
    bool orderDirty_ = false;
};

}  // namespace engine
