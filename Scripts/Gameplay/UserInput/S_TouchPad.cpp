/*
 * Keeps the point where a finger lands in prePos as the origin, and turns each later position into
 * a knob place and a direction. On the router path moving and resting fingers both go through
 * Steer; the pointer path has its own OnDrag with other rules for the dead zone and the sector
 * edges. Both end in PlaceAndPublish. Start must run before a drag, because it sets the maxRadius
 * that limits the knob.
 */
#include "Scripts/Gameplay/UserInput/S_TouchPad.h"

#include <cmath>

#include "Scripts/UI/S_TuturialUi.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;

namespace {
constexpr Vector2 kUp{0.0f, 1.0f};
constexpr Vector2 kDown{0.0f, -1.0f};
constexpr Vector2 kLeft{-1.0f, 0.0f};
constexpr Vector2 kRight{1.0f, 0.0f};
}  // namespace

void S_TouchPad::Start() {
    if (pad) maxRadius = pad->rectSize().x * 0.5f;
    Show(pad, false);
    Show(thumb, false);
    Show(dPad, false);
}

// With the pad's right at (1, 0), a delta straight up gives -90, straight down 90 and straight
// left 180; a zero delta gives 0.
float S_TouchPad::SignedAngleToRight(Vector2 delta) const {
    Vector2 right = kRight;
    if (pad) {
        engine::Vector3 r = pad->transform().right();
        right = Vector2(r.x, r.y);
    }
    // In double through atan2, so that an exact diagonal gives exactly 135 degrees and
    // lands on its boundary rather than a rounding error to either side of it.
    double cross = static_cast<double>(delta.x) * right.y - static_cast<double>(delta.y) * right.x;
    double dot = static_cast<double>(delta.x) * right.x + static_cast<double>(delta.y) * right.y;
    if (dot == 0.0 && cross == 0.0) return 0.0f;
    double angle = std::atan2(std::fabs(cross), dot) * (180.0 / 3.14159265358979323846);
    return static_cast<float>(cross >= 0.0 ? angle : -angle);
}

void S_TouchPad::OnBeginTouch(Vector2 pos) {
    Vector2 p = LocalPoint(pos);
    Place(pad, p);
    Place(thumb, p);
    Place(dPad, p);
    Show(pad, true);
    Show(thumb, true);
    if (type == TouchPadType::DPad) Show(dPad, true);
    prePos = p;
    Publish(Vector2(0.0f));
    if (S_TuturialUi::Ins) S_TuturialUi::Ins->TurnOffBG(false);
}

void S_TouchPad::OnDrag(Vector2 pos) {
    Steer(pos);
}
// A resting thumb keeps steering, because its offset from the origin is published again.
void S_TouchPad::OnStationary(Vector2 pos) {
    Steer(pos);
}

void S_TouchPad::Steer(Vector2 pos) {
    Vector2 p = LocalPoint(pos);
    Vector2 delta = p - prePos;
    float r = glm::length(delta);
    Vector2 knob = p;
    Vector2 v = delta;
    if (type == TouchPadType::DPad) {
        float s = SignedAngleToRight(delta);
        // Each edge belongs to one sector: a delta of (3, 3) gives -45 and counts as up, (3, -3)
        // gives 45 and counts as right.
        if (s > -135.0f && s <= -45.0f)
            v = kUp;
        else if (s <= -135.0f || s > 135.0f)
            v = kLeft;
        else if (s > -45.0f && s <= 45.0f)
            v = kRight;
        else
            v = kDown;
        knob = prePos + v * maxRadius;
    }
    // With maxRadius 50, a delta of (60, 80) puts the knob at (30, 40) from the origin; the
    // published direction is (0.6, 0.8) either way.
    if (glm::length(v) > maxRadius) knob = prePos + glm::normalize(v) * maxRadius;
    // Tested last so that it also overrides a snapped direction; with zeroRadius 0 only a finger
    // exactly on the origin counts as still.
    if (r <= zeroRadius) {
        knob = prePos;
        v = Vector2(0.0f);
    }
    PlaceAndPublish(knob, v);
}

void S_TouchPad::OnEndTouch() {
    Show(pad, false);
    Show(thumb, false);
    Show(dPad, false);
    Publish(Vector2(0.0f));
    if (S_TuturialUi::Ins) S_TuturialUi::Ins->TurnOffUiMove();
}

void S_TouchPad::OnPointerDown(engine::PointerEventData& e) {
    Vector2 p = LocalPoint(e.position);
    Place(pad, p);
    Place(thumb, p);
    Show(pad, true);
    Show(thumb, true);
    prePos = p;
    Publish(Vector2(0.0f));
}

void S_TouchPad::OnDrag(engine::PointerEventData& e) {
    Vector2 p = LocalPoint(e.position);
    Vector2 delta = p - prePos;
    float r = glm::length(delta);
    Vector2 knob = p;
    Vector2 v = delta;
    // Here only the four-way mode has a dead zone, and it is checked before snapping.
    if (type == TouchPadType::DPad) {
        if (r <= zeroRadius) {
            knob = prePos;
            v = Vector2(0.0f);
        } else {
            float s = SignedAngleToRight(delta);
            // The edges fall differently from Steer on two diagonals: -45 goes right here, and 45
            // goes down.
            if (s > -135.0f && s < -45.0f)
                v = kUp;
            else if (s <= -135.0f || s >= 135.0f)
                v = kLeft;  // exactly -135 is the up-left diagonal: left, as on the touch path
            else if (s < 45.0f)
                v = kRight;
            else
                v = kDown;
            engine::Log("Angle {}", s);
            knob = prePos + v * maxRadius;
        }
    }
    if (glm::length(v) > maxRadius) knob = prePos + glm::normalize(v) * maxRadius;
    PlaceAndPublish(knob, v);
}

void S_TouchPad::OnPointerUp(engine::PointerEventData& e) {
    Show(pad, false);
    Show(thumb, false);
    Publish(Vector2(0.0f));
}

void S_TouchPad::PlaceAndPublish(Vector2 knob, Vector2 v) {
    Place(thumb, knob);
    float len = glm::length(v);
    // Direction only: the pad carries no magnitude.
    Publish(len > 1e-5f ? v / len : Vector2(0.0f));
}

void S_TouchPad::Place(engine::RectTransform* r, Vector2 local) const {
    if (!r) return;
    // Without a rect the point is used as a screen position unchanged.
    r->SetScreenPosition(rect ? rect->LocalToScreen(local) : local);
}

void S_TouchPad::Show(engine::RectTransform* r, bool show) {
    if (r) r->gameObject().SetActive(show);
}
