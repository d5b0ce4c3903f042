/*
 * Filters animation requests by the current state and plays out a hider's end. The "Die" clip
 * event schedules a fade, and the finished fade returns the model to the pool and calls
 * onComplete. Only TurnOffObject lifts the lock that Win and Die put on curState, so a model has
 * to pass through it before it can animate again.
 */
#include "Scripts/Gameplay/Character/Model/P_HiderAnimModelController.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/tween/TweenService.h"

namespace {
constexpr const char* kInvokeFade = "FadeOut";
constexpr const char* kBaseColor = "_BaseColor";
}  // namespace

void P_HiderAnimModelController::Setup(int) {
    transform().SetLocalScale(engine::Vector3(kScale));
}

void P_HiderAnimModelController::SetAnimation(AnimGenericStateBabyN state) {
    using S = AnimGenericStateBabyN;
    if (curState == S::Win || curState == S::Die) return;
    // After a hit, even Win is ignored; Die alone gets through.
    if (curState == S::Hit && state != S::Die) return;
    curState = state;
    S_AnimModelController::SetAnimation(state);
}

void P_HiderAnimModelController::OnAnimationEvent(std::string_view eventName) {
    S_AnimModelController::OnAnimationEvent(eventName);
    // The base call above runs OnEvent first, so a handler can still set onComplete in time for
    // this test. With none set, no fade is scheduled.
    if (eventName != "Die" || !onComplete) return;
    Invoke(kInvokeFade, kFadeDelaySeconds, [this] { FadeOut(); });
}

void P_HiderAnimModelController::SetAlphaAll(float alpha) {
    ForEachRenderer([alpha](engine::Renderer& r) {
        for (const auto& m : r.materials()) {
            engine::Color c = m->GetColor(kBaseColor);
            c.a = alpha;
            m->SetColor(kBaseColor, c);
        }
    });
}

void P_HiderAnimModelController::FadeOut() {
    alpha_ = 1.0f;
    fade_ = engine::TweenService::Current()
                .FloatTo(&gameObject(), &alpha_, 0.0f, kFadeSeconds)
                .OnUpdate([this] { SetAlphaAll(alpha_); })
                .OnComplete([this] {
                    // Copied before the reset and called last, so the callback finds the model
                    // already restored.
                    auto done = onComplete;
                    TurnOffObject();
                    if (done) done();
                });
}

// Covers the 3 s delay as well as the 0.5 s fade.
bool P_HiderAnimModelController::fadePending() const {
    return IsInvoking(kInvokeFade) || fade_.IsActive();
}

void P_HiderAnimModelController::CancelFade() {
    // A delayed call outlives the switch-off: a pooled model must not fade later.
    CancelInvoke(kInvokeFade);
    fade_.Kill();
}

void P_HiderAnimModelController::OnDisable() {
    CancelFade();
}

void P_HiderAnimModelController::TurnOffObject() {
    // Comes first, since a running tween would write its own alpha over the 1.0 set below.
    CancelFade();
    S_AnimModelController::TurnOffObject();
    SetAlphaAll(1.0f);
    curState = AnimGenericStateBabyN::Idle;
}
