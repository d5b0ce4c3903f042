/*
 * Plays pooled tweens from creation to end. A creation call takes a slot through Create and fills
 * in its target values; Advance later walks the creation-order list and passes each due slot to
 * Step, which waits out the delay, has Start capture the start value once, and then writes eased
 * values through Apply. Finishing and killing both go through MarkEnded and then Settle, which
 * returns the slot to the free list. User callbacks may create or kill tweens at nearly any point,
 * so three guards work together: a busy count on the slot delays its reuse, iterating_ holds back
 * compaction of the list, and generations expose stale handles and list entries.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCurves.h"
#include "engine/tween/TweenSlot.h"

namespace engine {
namespace {

constexpr std::uint32_t kPageSize = 128;
// A play whose clock is this close to its length is over: frame steps summed in
// floats should not leave a tween one frame short of its end.
constexpr double kEndSlack = 1e-6;

Vector3 Xyz(const Vector4& v) {
    return {v.x, v.y, v.z};
}
// The fourth component stays 0 at both ends of a vector tween, so adding from and to for a
// relative tween leaves it 0.
Vector4 Wide(const Vector3& v) {
    return {v.x, v.y, v.z, 0.0f};
}
// Alpha travels in w, so a relative colour tween adds alpha along with the other channels.
Vector4 Wide(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

// Blends that land exactly on their ends, so a finished tween holds its end value.
float Mix(float a, float b, float t) {
    // The plain formula can miss b through rounding: in floats, a = 1e8 and b = 1 give a
    // difference of -1e8 and a sum of 0. Any t other than exactly 1 takes the formula, including
    // eased values outside [0, 1].
    return t == 1.0f ? b : a + (b - a) * t;
}
Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
Color Mix(const Color& a, const Color& b, float t) {
    return t == 1.0f ? b : LerpUnclamped(a, b, t);
}

Quaternion Turn(const Quaternion& from, const Quaternion& to, float t) {
    if (t == 1.0f) return to;
    return glm::normalize(glm::slerp(from, to, t));  // shortest way; eases past 1 overshoot
}

// Empties a slot for reuse: plain fields back to their defaults, callables dropped,
// buffers emptied but kept with their capacity.
void Recycle(TweenSlot& s) {
    // The buffers are moved out before the slot is overwritten and moved back afterwards;
    // assigning a fresh slot directly would throw their capacity away.
    auto points = std::move(s.points);
    auto samples = std::move(s.samples);
    auto distances = std::move(s.distances);
    const std::uint32_t generation = s.generation;
    s = TweenSlot{};
    points.clear();
    samples.clear();
    distances.clear();
    s.points = std::move(points);
    s.samples = std::move(samples);
    s.distances = std::move(distances);
    s.generation = generation;
}

}  // namespace

TweenService::TweenService(Engine& engine) : engine_(&engine) {}
TweenService::~TweenService() = default;

TweenService& TweenService::Current() {
    return Engine::Current()->GetSubsystem<TweenService>();
}

// ---------------------------------------------------------------- slots

TweenSlot& TweenService::At(std::uint32_t index) const {
    // Splits a flat index into page and place: slot 300 is entry 44 of page 2 (300 = 2 * 128 +
    // 44). There is no range check, so the index must come from the free list, from order_ or from
    // a handle that Find accepted.
    return pages_[index / kPageSize][index % kPageSize];
}

// Turns a handle into its slot, or null when the tween is over. The generation must match because
// the slot may since have been given to another tween, and an ended tween counts as gone even
// while its last callbacks are still running.
TweenSlot* TweenService::Find(const Tween& tween) const {
    if (tween.service_ != this || tween.generation_ == 0) return nullptr;
    if (tween.slot_ >= pages_.size() * kPageSize) return nullptr;
    TweenSlot& s = At(tween.slot_);
    return s.live && !s.ended && s.generation == tween.generation_ ? &s : nullptr;
}

// Grows the pool by one page. Existing slots stay where they are, because only the vector of page
// pointers can be reallocated.
void TweenService::AddPage() {
    const auto base = static_cast<std::uint32_t>(pages_.size() * kPageSize);
    pages_.push_back(std::make_unique<TweenSlot[]>(kPageSize));
    const std::size_t total = pages_.size() * kPageSize;
    // Room for every slot's index is reserved here, so returning a slot never has to allocate.
    freeSlots_.reserve(total);
    order_.reserve(total * 2);
    for (std::uint32_t i = kPageSize; i-- > 0;) freeSlots_.push_back(base + i);  // lowest first
}

Tween TweenService::Create(TweenKind kind, Object* target, Transform* transform, float duration,
                           TweenSlot*& slot) {
    // Tweens killed and replaced outside a pass leave dead entries that nothing else would remove
    // before the next pass ends. With 10 active tweens the list is cleaned once it holds more than
    // 84 entries. During a pass this must not happen, since the pass walks order_ by index.
    if (iterating_ == 0 && order_.size() > 2 * static_cast<std::size_t>(activeCount_) + 64)
        Compact();
    if (freeSlots_.empty()) AddPage();
    const std::uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    TweenSlot& s = At(index);
    s.generation = nextGeneration_++;
    // Generation 0 means no tween to Find, so the counter skips it when it wraps.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    s.live = true;
    s.kind = kind;
    s.target = target;
    s.transform = transform;
    s.duration = std::max(0.0f, duration);  // NaN and negative lengths end at once
    // The entry stores the generation too, so that it goes stale by itself when the slot is handed
    // to a later tween.
    order_.push_back({index, s.generation});
    ++activeCount_;
    slot = &s;
    return Tween(this, index, s.generation);
}

Tween TweenService::CreateTransform(TweenKind kind, Transform& transform, const Vector4& to,
                                    float duration) {
    // The transform's object becomes the target, which ties the tween to that object's
    // destruction.
    TweenSlot* s = nullptr;
    Tween t = Create(kind, &transform.gameObject(), &transform, duration, s);
    s->to = to;
    return t;
}

void TweenService::MarkEnded(TweenSlot& s) {
    // Ends the tween for Find and the passes but leaves the slot's contents alone, as its
    // callbacks may still be running. Callers check ended first; a second call for the same tween
    // would lower activeCount_ twice.
    s.ended = true;
    --activeCount_;
    orderDirty_ = true;
}

void TweenService::Settle(std::uint32_t index) {
    // Pairs with each ++s.busy. If a setter kills its own tween during Step, busy goes from 1 to 2
    // in KillSlot and back to 1 here without a release; Step's own Settle then reaches 0 and frees
    // the slot. Releasing earlier would destroy the callable that is still executing.
    TweenSlot& s = At(index);
    if (--s.busy == 0 && s.ended) Release(index);
}

void TweenService::Release(std::uint32_t index) {
    TweenSlot& s = At(index);
    Recycle(s);
    freeSlots_.push_back(index);  // capacity reserved with the page
}

void TweenService::Compact() {
    // Keeps the surviving entries in creation order. A slot that has been reused is recognised by
    // its generation, so the old entry goes and the new one stays.
    std::erase_if(order_, [this](const Entry& e) {
        const TweenSlot& s = At(e.slot);
        return !s.live || s.ended || s.generation != e.generation;
    });
    orderDirty_ = false;
}

// ---------------------------------------------------------------- creation: values

Tween TweenService::FloatTo(Object* target, std::function<float()> get,
                            std::function<void(float)> set, float to, float duration) {
    TweenSlot* s = nullptr;
    Tween t = Create(TweenKind::Float, target, nullptr, duration, s);
    s->getFloat = std::move(get);
    s->setFloat = std::move(set);
    s->to.x = to;
    return t;
}

Tween TweenService::FloatTo(Object* target, float* field, float to, float duration) {
    // The lambdas hold the raw pointer, so the field must stay valid for as long as the tween
    // lives. Giving the object that owns the field as target ends the tween when that object is
    // destroyed.
    return FloatTo(
        target, [field] { return *field; }, [field](float v) { *field = v; }, to, duration);
}

Tween TweenService::FloatFromTo(Object* target, float from, float to, float duration,
                                std::function<void(float)> set) {
    TweenSlot* s = nullptr;
    Tween t = Create(TweenKind::Float, target, nullptr, duration, s);
    s->setFloat = std::move(set);
    // Tells Start to keep this value; there is no getter to read one from.
    s->hasFrom = true;
    s->from.x = from;
    s->to.x = to;
    return t;
}

Tween TweenService::VectorTo(Object* target, std::function<Vector3()> get,
                             std::function<void(const Vector3&)> set, const Vector3& to,
                             float duration) {
    TweenSlot* s = nullptr;
    Tween t = Create(TweenKind::Vector, target, nullptr, duration, s);
    s->getVector = std::move(get);
    s->setVector = std::move(set);
    s->to = Wide(to);
    return t;
}

Tween TweenService::VectorTo(Object* target, Vector3* field, const Vector3& to, float duration) {
    return VectorTo(
        target, [field] { return *field; }, [field](const Vector3& v) { *field = v; }, to,
        duration);
}

Tween TweenService::ColorTo(Object* target, std::function<Color()> get,
                            std::function<void(const Color&)> set, const Color& to,
                            float duration) {
    TweenSlot* s = nullptr;
    Tween t = Create(TweenKind::Colour, target, nullptr, duration, s);
    s->getColour = std::move(get);
    s->setColour = std::move(set);
    s->to = Wide(to);
    return t;
}

Tween TweenService::ColorTo(Object* target, Color* field, const Color& to, float duration) {
    return ColorTo(
        target, [field] { return *field; }, [field](const Color& c) { *field = c; }, to, duration);
}

// ---------------------------------------------------------------- creation: transforms

Tween TweenService::MoveTo(Transform& transform, const Vector3& to, float duration) {
    return CreateTransform(TweenKind::Position, transform, Wide(to), duration);
}

Tween TweenService::MoveLocalTo(Transform& transform, const Vector3& to, float duration) {
    return CreateTransform(TweenKind::LocalPosition, transform, Wide(to), duration);
}

Tween TweenService::MoveAxisTo(Transform& transform, Axis axis, float to, float duration) {
    // The goal is kept in x whichever axis is chosen; the axis only selects the component of the
    // position that is read and written.
    Tween t = CreateTransform(TweenKind::PositionAxis, transform, Vector4(to, 0.0f, 0.0f, 0.0f),
                              duration);
    // The slot can be reached directly here: it was taken a moment ago and no callback has run
    // since.
    At(t.slot_).axis = axis;
    return t;
}

Tween TweenService::RotateTo(Transform& transform, const Vector3& eulerDegrees, float duration,
                             RotateMode mode) {
    return CreateTransform(
        mode == RotateMode::Euler ? TweenKind::RotationEuler : TweenKind::Rotation, transform,
        Wide(eulerDegrees), duration);
}

Tween TweenService::RotateTo(Transform& transform, const Quaternion& to, float duration) {
    Tween t = CreateTransform(TweenKind::Rotation, transform, Vector4(0.0f), duration);
    // Makes Start use toRotation as the end instead of converting the Euler angles in to, which
    // are only a zero placeholder here.
    At(t.slot_).quaternionEnd = true;
    At(t.slot_).toRotation = to;
    return t;
}

Tween TweenService::RotateLocalTo(Transform& transform, const Vector3& eulerDegrees, float duration,
                                  RotateMode mode) {
    return CreateTransform(
        mode == RotateMode::Euler ? TweenKind::LocalRotationEuler : TweenKind::LocalRotation,
        transform, Wide(eulerDegrees), duration);
}

Tween TweenService::RotateLocalTo(Transform& transform, const Quaternion& to, float duration) {
    Tween t = CreateTransform(TweenKind::LocalRotation, transform, Vector4(0.0f), duration);
    At(t.slot_).quaternionEnd = true;
    At(t.slot_).toRotation = to;
    return t;
}

Tween TweenService::ScaleTo(Transform& transform, const Vector3& to, float duration) {
    return CreateTransform(TweenKind::LocalScale, transform, Wide(to), duration);
}

Tween TweenService::PathThrough(Transform& transform, std::span<const Vector3> waypoints,
                                float duration, PathShape shape) {
    Tween t = CreateTransform(TweenKind::Path, transform, Vector4(0.0f), duration);
    TweenSlot& s = At(t.slot_);
    s.pathShape = shape;
    s.points.reserve(waypoints.size() +
                     1);  // room for the start point, added when the tween starts
    s.points.assign(waypoints.begin(), waypoints.end());
    return t;
}

Tween TweenService::JumpTo(Transform& transform, const Vector3& to, float power, int jumps,
                           float duration) {
    Tween t = CreateTransform(TweenKind::Jump, transform, Wide(to), duration);
    TweenSlot& s = At(t.slot_);
    s.jumpPower = power;
    // Zero or negative counts become a single jump.
    s.jumps = std::max(1, jumps);
    return t;
}

Tween TweenService::ShakePosition(Transform& transform, float duration, const Vector3& strength,
                                  int vibrato, float randomness, bool snapping, bool fadeOut) {
    Tween t = CreateTransform(TweenKind::Shake, transform, Vector4(0.0f), duration);
    TweenSlot& s = At(t.slot_);
    s.shakeStrength = strength;
    s.vibrato = vibrato;
    s.randomness = std::clamp(randomness, 0.0f, 180.0f);
    s.snapping = snapping;
    s.fadeOut = fadeOut;
    return t;
}

// ---------------------------------------------------------------- playing

void TweenService::Start(TweenSlot& s) {
    // Set before any getter runs, so a getter that completes its own tween does not enter Start a
    // second time. Relative goals are turned into absolute ones below, which is correct only
    // because this happens once per tween.
    s.started = true;
    Transform* tr = s.transform;
    switch (s.kind) {
        case TweenKind::Float:
            if (!s.hasFrom) s.from.x = s.getFloat ? s.getFloat() : 0.0f;
            if (s.relative) s.to.x += s.from.x;
            break;
        case TweenKind::Vector:
            s.from = s.getVector ? Wide(s.getVector()) : Vector4(0.0f);
            if (s.relative) s.to += s.from;
            break;
        case TweenKind::Colour:
            s.from = s.getColour ? Wide(s.getColour()) : Vector4(0.0f);
            if (s.relative) s.to += s.from;
            break;
        case TweenKind::Position:
        case TweenKind::Jump:
            s.from = Wide(tr->position());
            if (s.relative) s.to += s.from;
            break;
        case TweenKind::LocalPosition:
            s.from = Wide(tr->localPosition());
            if (s.relative) s.to += s.from;
            break;
        case TweenKind::PositionAxis:
            // Axis values 0 to 2 serve as the component index.
            s.from.x = tr->position()[static_cast<int>(s.axis)];
            if (s.relative) s.to.x += s.from.x;
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            s.fromRotation = s.kind == TweenKind::Rotation ? tr->rotation() : tr->localRotation();
            Quaternion end = s.quaternionEnd ? s.toRotation : Euler(Xyz(s.to));
            // A relative turn is multiplied on the right of the start orientation, so it is made
            // about the object's own axes.
            s.toRotation = s.relative ? s.fromRotation * end : end;
            break;
        }
        case TweenKind::RotationEuler:
            s.from = Wide(tr->eulerAngles());
            if (s.relative) s.to += s.from;
            break;
        case TweenKind::LocalRotationEuler:
            s.from = Wide(tr->localEulerAngles());
            if (s.relative) s.to += s.from;
            break;
        case TweenKind::LocalScale:
            s.from = Wide(tr->localScale());
            if (s.relative) s.to += s.from;
            break;
        case TweenKind::Path: {
            const Vector3 start = tr->position();
            s.from = Wide(start);
            // Relative waypoints are all measured from the start point, not from one another: from
            // x = 1, waypoints 2 and 5 become 3 and 6.
            if (s.relative)
                for (auto& p : s.points) p += start;
            // Goes in after the relative shift, which would otherwise move the start point as
            // well.
            s.points.insert(s.points.begin(), start);
            BuildPath(s.points, s.pathShape, s.samples, s.distances);
            break;
        }
        case TweenKind::Shake:
            s.from = Wide(tr->localPosition());
            // For a shake, points holds the generated offsets rather than waypoints. They are
            // drawn once here, so the whole motion is fixed from the start and later loops repeat
            // it.
            BuildShake(engine_->random(), s.duration, s.shakeStrength, s.vibrato, s.randomness,
                       s.fadeOut, s.points);
            break;
    }
}

void TweenService::Apply(TweenSlot& s, float e) {
    // Writes the value for eased progress e, which may lie outside [0, 1]. It uses only what Start
    // prepared, so Start must have run first. A setter called from here may kill the tween, so
    // callers check ended again afterwards.
    Transform* tr = s.transform;
    switch (s.kind) {
        case TweenKind::Float:
            if (s.setFloat) s.setFloat(Mix(s.from.x, s.to.x, e));
            break;
        case TweenKind::Vector:
            if (s.setVector) s.setVector(Mix(Xyz(s.from), Xyz(s.to), e));
            break;
        case TweenKind::Colour:
            if (s.setColour) s.setColour(Mix(ToColor(s.from), ToColor(s.to), e));
            break;
        case TweenKind::Position:
            tr->SetPosition(Mix(Xyz(s.from), Xyz(s.to), e));
            break;
        case TweenKind::LocalPosition:
            tr->SetLocalPosition(Mix(Xyz(s.from), Xyz(s.to), e));
            break;
        case TweenKind::PositionAxis: {
            // Read afresh each time so that the other two components are written back as they
            // currently are.
            Vector3 p = tr->position();
            p[static_cast<int>(s.axis)] = Mix(s.from.x, s.to.x, e);
            tr->SetPosition(p);
            break;
        }
        case TweenKind::Rotation:
            tr->SetRotation(Turn(s.fromRotation, s.toRotation, e));
            break;
        case TweenKind::LocalRotation:
            tr->SetLocalRotation(Turn(s.fromRotation, s.toRotation, e));
            break;
        case TweenKind::RotationEuler:
            tr->SetEulerAngles(Mix(Xyz(s.from), Xyz(s.to), e));
            break;
        case TweenKind::LocalRotationEuler:
            tr->SetLocalEulerAngles(Mix(Xyz(s.from), Xyz(s.to), e));
            break;
        case TweenKind::LocalScale:
            tr->SetLocalScale(Mix(Xyz(s.from), Xyz(s.to), e));
            break;
        case TweenKind::Path:
            // SamplePath clamps its fraction, so an ease that overshoots waits at the path's end
            // instead of passing it.
            tr->SetPosition(SamplePath(s.samples, s.distances, e));
            break;
        case TweenKind::Jump:
            tr->SetPosition(JumpArc(Xyz(s.from), Xyz(s.to), s.jumpPower, s.jumps, e));
            break;
        case TweenKind::Shake: {
            Vector3 p = Xyz(s.from) + SampleShake(s.points, e);
            if (s.snapping) p = glm::round(p);
            tr->SetLocalPosition(p);
            break;
        }
    }
}

void TweenService::ApplyEnd(TweenSlot& s) {
    // A finite yoyo with an even number of plays ends back where it began.
    bool backwards = false;
    if (s.plays > 0) {
        // Stands on the last play: with 2 yoyo plays this gives 1, which is odd, so the tween ends
        // at progress 0; with 3 it gives 2 and ends at 1. An endless tween that is completed skips
        // this and ends on its goal.
        s.playsDone = s.plays - 1;
        backwards = s.loopMode == LoopMode::Yoyo && s.playsDone % 2 == 1;
    }
    s.time = s.duration;
    // The ends bypass the ease, so the final value does not depend on what the curve returns
    // there.
    Apply(s, backwards ? 0.0f : 1.0f);
}

void TweenService::Step(std::uint32_t index, float delta) {
    TweenSlot& s = At(index);
    // Holds the slot through every callback below; each way out must pass through Settle.
    ++s.busy;
    if (!s.started) {
        s.delayLeft -= delta;
        if (s.delayLeft > 0.0f) {
            Settle(index);
            return;
        }
        // With 0.010 s of delay left and a 0.016 s frame, delayLeft becomes -0.006 and the tween
        // plays its first 0.006 s in this same frame.
        delta = -s.delayLeft;  // what is left of this frame after the delay
        s.delayLeft = 0.0f;
        Start(s);
    }
    // A getter called by Start may have killed the tween.
    if (!s.ended) {
        bool finished = false;
        s.time += delta;
        // Handled apart from the rest to avoid dividing by zero. A finite tween finishes at once
        // whatever its number of plays, while an endless one stays alive.
        if (s.duration <= 0.0f) {
            finished = s.plays >= 0;
            s.time = 0.0;
        } else if (s.time + kEndSlack >= s.duration) {
            // One long frame can cover several plays. With a length of 0.5 and a time of 1.2,
            // whole is 2: a tween of 2 plays is finished, while one of 3 goes on with playsDone 2
            // and time 0.2.
            const double whole = std::floor((s.time + kEndSlack) / s.duration);
            // Compared as doubles before any narrowing, so the cast to int below sees only counts
            // smaller than the plays still to come.
            if (s.plays >= 0 && s.playsDone + whole >= s.plays) {
                finished = true;
            } else {
                // Forever tweens only need the parity of their plays, for yoyo.
                const auto n = static_cast<std::int64_t>(whole);
                // Keeping one bit also stops the count from growing without limit: 1 plus 2 more
                // plays gives 3 & 1 = 1, still running backwards.
                s.playsDone = s.plays < 0 ? static_cast<int>((s.playsDone + n) & 1)
                                          : s.playsDone + static_cast<int>(n);
                // The slack can count a play slightly early, which would leave a tiny negative
                // time; the clamp starts the next play at 0 instead.
                s.time = std::max(0.0, s.time - whole * s.duration);
            }
        }
        if (finished) {
            // Ended before its last calls, so that killing it from them does nothing.
            MarkEnded(s);
            ApplyEnd(s);
            if (s.onUpdate) s.onUpdate();
            if (s.onComplete) s.onComplete();
        } else {
            // An endless tween of zero length has no progress to measure and is held at its end
            // value.
            float u = s.duration > 0.0f ? static_cast<float>(s.time / s.duration) : 1.0f;
            // Mirrored before easing, so the way back retraces the same curve in reverse.
            if (s.loopMode == LoopMode::Yoyo && s.playsDone % 2 == 1) u = 1.0f - u;
            Apply(s, ApplyEase(s.ease, u));
            // If the setter killed the tween, its update callback is no longer called.
            if (!s.ended && s.onUpdate) s.onUpdate();
        }
    }
    Settle(index);
}

void TweenService::Advance(float deltaTime, float unscaledDeltaTime) {
    ++iterating_;
    const std::size_t count = order_.size();  // tweens made from here on wait for the next pass
    for (std::size_t i = 0; i < count; ++i) {
        // Copied because a callback that creates a tween may reallocate order_. The slot reference
        // stays good, as pages do not move.
        const Entry e = order_[i];
        const TweenSlot& s = At(e.slot);
        // A busy slot belongs to a tween whose callback is running further up the call stack;
        // stepping it again from a nested Advance would re-enter it. Paused tweens are skipped
        // before Step, so their delay stands still too.
        if (!s.live || s.ended || s.generation != e.generation || s.paused || s.busy > 0) continue;
        Step(e.slot, s.unscaled ? unscaledDeltaTime : deltaTime);
    }
    // Only the outermost pass may compact, because the nested ones share order_ with it.
    if (--iterating_ == 0 && orderDirty_) Compact();
}

void TweenService::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    const TimeState& time = engine_->time();
    Advance(time.deltaTime, time.unscaledDeltaTime);
}

// ---------------------------------------------------------------- ending

void TweenService::KillSlot(std::uint32_t index, bool complete) {
    // Ends one tween. Without complete, nothing more is written and no callback runs. With it, a
    // tween still waiting is started first, so that its start value and relative goal exist before
    // the end value is applied.
    TweenSlot& s = At(index);
    if (!s.live || s.ended) return;
    ++s.busy;
    if (!complete) {
        MarkEnded(s);
    } else {
        if (!s.started) {
            s.delayLeft = 0.0f;
            Start(s);
        }
        // Start may have run a getter that ended this tween already; its last calls must not be
        // made twice.
        if (!s.ended) {
            MarkEnded(s);
            ApplyEnd(s);
            if (s.onUpdate) s.onUpdate();
            if (s.onComplete) s.onComplete();
        }
    }
    Settle(index);
}

bool TweenService::IsActive(const Tween& tween) const {
    return Find(tween) != nullptr;
}

void TweenService::Kill(const Tween& tween, bool complete) {
    if (Find(tween)) KillSlot(tween.slot_, complete);
}

template <class Predicate>
int TweenService::KillWhere(Predicate matches, bool complete) {
    // Kills matching tweens with the same protection as Advance: completion callbacks may add
    // entries, or even start another such pass, without upsetting the indices. Tweens that a
    // callback ends along the way are skipped and not counted.
    int killed = 0;
    ++iterating_;
    const std::size_t count = order_.size();  // tweens made by completions are left alone
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = order_[i];
        const TweenSlot& s = At(e.slot);
        if (!s.live || s.ended || s.generation != e.generation || !matches(s)) continue;
        KillSlot(e.slot, complete);
        ++killed;
    }
    if (--iterating_ == 0 && orderDirty_) Compact();
    return killed;
}

int TweenService::KillTweensOf(const Object* target, bool complete) {
    // Without this, a null argument would match every tween that has no target.
    if (!target) return 0;
    return KillWhere(
        [target](const TweenSlot& s) {
            // The second test follows the transform pointer of live tweens, so a tween has to be
            // killed while its transform still exists.
            return s.target == target || (s.transform && &s.transform->gameObject() == target);
        },
        complete);
}

int TweenService::KillTweensOf(const Transform& transform, bool complete) {
    return KillTweensOf(&transform.gameObject(), complete);
}

void TweenService::KillAll(bool complete) {
    KillWhere([](const TweenSlot&) { return true; }, complete);
}

void TweenService::OnObjectDestroyed(Object& object) {
    // Killed without completing, so no final value is written to an object on its way out.
    KillTweensOf(&object, false);
}

void TweenService::OnSceneUnloaded() {
    // Tweens made through CreateTransform start out with their object as target, so they are
    // normally ended by that object's destruction rather than here.
    KillWhere([](const TweenSlot& s) { return s.target == nullptr; }, false);
}

}  // namespace engine
