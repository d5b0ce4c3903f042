/*
 * Alternates a run phase and a watch phase in an endless routine, and suspends it while laser
 * attacks are under way. Ie_RunGame picks a song, counts down its length, turns the doll and
 * announces each phase through ActionRun. AttackTarget stops that routine and starts Ie_Attack,
 * which fires until RemoveList has emptied the target list and then starts the game routine
 * afresh. The two routine handles show which loop is active, so they are cleared whenever their
 * routine ends or is stopped.
 */
#include "Scripts/Gameplay/S_MiniGame2.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "engine/core/Object.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Graphic.h"

void S_MiniGame2::OnEnable() {
    S_AudioTrap::OnEnable();
    StartGreen();
    // Measured at each opening; a missing end point gives 0, which ChooseSong treats as no
    // progress.
    rangerMove = pointChecks[0] && pointChecks[1]
                     ? glm::distance(pointChecks[0]->position(), pointChecks[1]->position())
                     : 0.0f;
    corouRunGame = StartRoutine(Ie_RunGame());
}

void S_MiniGame2::OnDisable() {
    S_AudioTrap::OnDisable();
    // Everything starts over when the arena is switched on again.
    StopRoutine(corouRunGame);
    // Cleared handles matter as well: a stale corouRunAttack would make AttackTarget return
    // without starting an attack.
    StopRoutine(corouRunAttack);
    corouRunGame = {};
    corouRunAttack = {};
    isAttacked = false;
}

// An arena closed while the doll watched (a death, the exit) would open watching still,
// with a laser aimed at whoever was there: each opening starts from the green phase.
void S_MiniGame2::StartGreen() {
    listTargetAttacks.clear();
    if (toyMiniGame) {
        // A turn still in progress would overwrite the reset angle.
        engine::TweenService::Current().KillTweensOf(*toyMiniGame);
        toyMiniGame->SetLocalEulerAngles(engine::Vector3(0.0f));
    }
    for (engine::Transform* eye : eyes)
        if (eye) {
            engine::TweenService::Current().KillTweensOf(*eye);
            eye->gameObject().SetActive(false);
        }
    SetLamps(true);
    isCanRun = true;
}

engine::Routine S_MiniGame2::Ie_RunGame() {
    while (true) {
        co_await engine::Wait(kFirstWait);
        co_await Ie_Countdown(ChooseSong());
        isRunning = false;
        ShowTime(0.0f);
        SetLamps(false);
        // The red lamps come first and running is forbidden only once the turn has finished, which
        // leaves the player kTurnSeconds to stop.
        co_await TurnDoll(kWatchYaw).Completion();
        SetPhase(false);
        co_await engine::Wait(kWatchSeconds);
        // Not awaited: running is allowed again while the doll is still turning back.
        TurnDoll(0.0f);
        SetLamps(true);
        SetPhase(true);
    }
}

float S_MiniGame2::ChooseSong() {
    if (listAudios.empty()) return 0.0f;
    engine::Transform* who = player;
    if (!who)
        if (S_PlayerProcessing* p = S_GameManager::Instance()->playerBehaviour) who = &p->transform();
    const float toEnd = who && pointChecks[1] ? glm::distance(who->position(), pointChecks[1]->position()) : 0.0f;
    const float ratio = rangerMove > 0.0f ? toEnd / rangerMove : 1.0f;
    // Progress along the course from 0 to 1; standing farther from the end than the start point
    // counts as 0.
    distancePlayer = 1.0f - std::min(ratio, 1.0f);
    const int last = static_cast<int>(listAudios.size()) - 1;
    // On a 40-unit course with 10 left and four songs, progress is 0.75 and the index 3. At the
    // very end the product is 4, so it is capped at the last song.
    indexAudio = std::min(static_cast<int>(distancePlayer * static_cast<float>(listAudios.size())), last);
    const engine::AudioClip* song = listAudios[indexAudio];
    if (RunFSX && isRunAudio && song && aus) {
        isRunning = true;
        aus->PlayOneShot(song);
    }
    // The length is returned even when the song is muted, so the countdown keeps its timing
    // without sound.
    return song ? static_cast<float>(song->Length()) : 0.0f;
}

engine::Routine S_MiniGame2::Ie_Countdown(float t) {
    // A length of 3.5 shows 3, 2 and 1 a second apart, then waits the remaining half second, so
    // the total matches the song.
    while (t > 1.0f) {
        ShowTime(t);
        co_await engine::Wait(1.0f);
        t -= 1.0f;
    }
    co_await engine::Wait(t);
}

void S_MiniGame2::ShowTime(float t) {
    if (!timeTxt) return;
    const int seconds = static_cast<int>(std::floor(t));
    timeTxt->text = fmt::format("00:{:02}", seconds);
    timeTxt->color = seconds != 0 ? engine::Color(0.0f, 1.0f, 0.0f, 1.0f) : engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
}

void S_MiniGame2::SetLamps(bool green) {
    if (trafficLights[0] && trafficMats[green ? 0 : 1]) trafficLights[0]->SetSharedMaterial(trafficMats[green ? 0 : 1]);
    if (trafficLights[1] && trafficMats[green ? 3 : 2]) trafficLights[1]->SetSharedMaterial(trafficMats[green ? 3 : 2]);
}

void S_MiniGame2::SetPhase(bool canRun) {
    // Set before the notification, so listeners that ask IsCanRun already get the new phase.
    isCanRun = canRun;
    ActionRun.Invoke(canRun);
}

engine::Tween S_MiniGame2::TurnDoll(float yaw) {
    if (!toyMiniGame) return {};
    return engine::TweenService::Current().RotateLocalTo(*toyMiniGame, engine::Vector3(0.0f, yaw, 0.0f), kTurnSeconds);
}

void S_MiniGame2::AttackTarget(engine::Transform* target) {
    // Otherwise the countdown would go on turning the doll and changing phases during the attack.
    StopRoutine(corouRunGame);
    corouRunGame = {};
    if (target && std::find(listTargetAttacks.begin(), listTargetAttacks.end(), target) == listTargetAttacks.end())
        listTargetAttacks.push_back(target);
    // The running attack reads the list on each pass, so a target added now gets its turn without
    // a second routine.
    if (corouRunAttack) return;
    isAttacked = true;
    corouRunAttack = StartRoutine(Ie_Attack());
}

void S_MiniGame2::RemoveList(engine::Transform* target) {
    listTargetAttacks.erase(std::remove(listTargetAttacks.begin(), listTargetAttacks.end(), target),
                            listTargetAttacks.end());
}

engine::Routine S_MiniGame2::Ie_Attack() {
    // Nothing here removes a target: the front one is fired at again on every pass until
    // RemoveList takes it out. A removal during a shot takes effect once that shot and its rest
    // are over.
    while (!listTargetAttacks.empty()) {
        // The aim is fixed when the shot starts and does not follow a moving target.
        FireEyes(listTargetAttacks.front()->position() + engine::Vector3(0.0f, kAimRaise, 0.0f));
        co_await engine::Wait(kBeamSeconds);
        // Shrinks the beam's length back to its width, and the next wait lets that finish before
        // the eyes go off.
        SetEyesScale(engine::Vector3(kBeamWidth));
        co_await engine::Wait(kBeamGrowSeconds);
        for (engine::Transform* eye : eyes)
            if (eye) eye->gameObject().SetActive(false);
        co_await engine::Wait(kBeamRestSeconds);
    }
    TurnDoll(0.0f);
    SetLamps(true);
    SetPhase(true);
    if (!corouRunGame) corouRunGame = StartRoutine(Ie_RunGame());
    corouRunAttack = {};
    isAttacked = false;
}

void S_MiniGame2::FireEyes(engine::Vector3 aim) {
    if (RunFSX && audiolaser && aus) aus->PlayOneShot(audiolaser);
    if (eyes.empty() || !eyes.front()) return;
    // Twice the distance from the first eye, and used for all the eyes: a target 5 units away
    // gives a length of 10.
    const float length = 2.0f * glm::distance(eyes.front()->position(), aim);
    for (engine::Transform* eye : eyes) {
        if (!eye) continue;
        eye->LookAt(aim);
        eye->gameObject().SetActive(true);
    }
    // Only z carries the length, since LookAt has pointed each eye's forward axis at the aim.
    SetEyesScale(engine::Vector3(kBeamWidth, kBeamWidth, length));
}

void S_MiniGame2::SetEyesScale(engine::Vector3 scale) {
    for (engine::Transform* eye : eyes)
        if (eye) engine::TweenService::Current().ScaleTo(*eye, scale, kBeamGrowSeconds);
}
