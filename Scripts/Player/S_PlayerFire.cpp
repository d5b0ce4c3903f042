/*
 * While rocket mode is on, each physics step casts a ray through the aiming marker, and a
 * damageable hit starts a shot: Fire, then the turn made by LockAtTarget, then Launch. isFiring
 * goes up in Fire and comes down at the end of Launch, so it covers the turn as well and keeps a
 * second shot from starting. The slap runs apart from this, gated by canSlap.
 */
#include "Scripts/Player/S_PlayerFire.h"

#include <array>

#include "Scripts/Enemy/ProcessBotPolice/S_IGetDmg.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Manager/S_PoolManager.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void S_PlayerFire::OnEnable() { canSlap = true; }

S_PlayReferences* S_PlayerFire::References() {
    if (!references) references = S_PlayReferences::Instance();
    return references;
}

void S_PlayerFire::FixedUpdate() {
    S_PlayReferences* refs = References();
    // Launch takes one off CountFood, so with 1 left a single rocket goes out and the next step
    // stops here.
    if (!isFire || isFiring || !refs || refs->CountFood <= 0 || refs->isJumping()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !posStartRaycast) return;
    const engine::Ray ray = camera->ScreenPointToRay(posStartRaycast->LocalToScreen(engine::Vector2(0.0f)));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, distanceFire, layerCollider)) return;
    // The object that was hit has to carry S_IGetDmg itself; hitting a plain wall in the layer
    // mask fires nothing.
    if (hit.collider && hit.collider->gameObject().GetComponent<S_IGetDmg>()) Fire(hit.point);
}

void S_PlayerFire::Fire(engine::Vector3 Target) {
    isFiring = true;
    const engine::Vector3 d = engine::Normalized(Target - transform().position());
    engine::Log("Fire");
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Ins) audio->PlayOneShotInDictionary("rocket_shoot");
    S_PlayReferences* refs = References();
    if (!refs) {
        Launch(Target);
        return;
    }
    // Target is captured by value because Fire has returned by the time the turn ends.
    refs->LockAtTarget(d, [this, Target] { Launch(Target); });
}

void S_PlayerFire::Launch(engine::Vector3 target) {
    // Read after the turn, so the rocket leaves from where the muzzle points now.
    const engine::Vector3 from = posStart ? posStart->position() : transform().position();
    const std::array<engine::Vector3, 2> points{from, target};
    if (S_PoolManager* pool = S_PoolManager::Instance()) pool->SetSpamRocket(points);
    S_PlayReferences* refs = References();
    if (refs) {
        --refs->CountFood;
        refs->SetItemUi(S_PlayReferences::kAmmoIcon, false);
        if (refs->animPlayer) refs->animPlayer->SetTrigger("attackRocket");
    }
    Invoke("IdleAfterRocket", kIdleDelay, [this] {
        S_PlayReferences* r = References();
        if (r && r->animPlayer) r->animPlayer->SetTrigger("idle");
    });
    isFiring = false;
}

void S_PlayerFire::Slap() {
    if (!canSlap) return;
    S_PlayReferences* refs = References();
    if (refs && refs->animPlayer) refs->animPlayer->SetTrigger("attack");
    canSlap = false;
    if (slapUi) {
        slapUi->fillAmount = 1.0f;
        // The tween is both the picture and the timer: the fill runs from 1 to 0 in 2 s, then the
        // slap is ready. Without an image a plain timer does the same.
        engine::TweenService::Current()
            .FloatTo(&gameObject(), &slapUi->fillAmount, 0.0f, kSlapCoolDown)
            .OnComplete([this] { canSlap = true; });
    } else {
        Invoke("SlapReady", kSlapCoolDown, [this] { canSlap = true; });
    }
    if (!S_SavePref::ShowTutorialSlap()) {
        S_SavePref::ShowTutorialSlap(true);
        if (S_TuturialUi* tutorial = S_TuturialUi::Ins) tutorial->ShowTutorialSlap(false);
    }
}
