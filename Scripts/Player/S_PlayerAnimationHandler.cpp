/*
 * Passes gameplay state on to the animator by hashed parameter name, and ties the overlay layer's
 * weight to falling. Turning isRunAnim off holds back floats, bools, trigger resets and
 * SetAnimController, but not triggers or layer weights. A bot is set up in OnEnable, so it gets a
 * new controller and skin each time it is enabled.
 */
#include "Scripts/Player/S_PlayerAnimationHandler.h"

#include <string>
#include <variant>

#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Player/S_ChangeSkinEnemy.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace {
constexpr std::string_view kFall = "fall";
constexpr std::string_view kIsGrounded = "IsGrounded";
}  // namespace

void S_PlayerAnimationHandler::Awake() {
    // Clip events name their sound; the bank holds every clip the game has.
    RegisterMessage("PlayAudioAnimationEvent", [this](const engine::MessageArg& arg) {
        if (const auto* name = std::get_if<std::string>(&arg))
            PlayAudioAnimationEvent(engine().GetSubsystem<engine::Audio>().bank().Find(*name));
    });
}

void S_PlayerAnimationHandler::OnEnable() {
    if (isBot) SetUpBot();
}

void S_PlayerAnimationHandler::IdleID(int value) {
    const int last = static_cast<int>(animationIDHolder.size()) - 1;
    // The test is on the stored idleID, not on value. With 3 entries, IdleAnimationRandom steps 0,
    // 1, 2 and back to 0; an empty list keeps it at 0.
    idleID = idleID < last ? value : 0;
}

void S_PlayerAnimationHandler::SetFloatAnims(std::string_view _state, float _value) {
    if (isRunAnim && _playerAnims)
        _playerAnims->SetFloat(engine::Animator::StringToHash(_state), _value);
}

// Two names are special. "fall" switches the overlay off while true and on again while false;
// "IsGrounded" set to true first calls this method again with "fall" false. The layer weight
// changes even while isRunAnim is off.
void S_PlayerAnimationHandler::SetBool(std::string_view _state, bool _condition) {
    if (_state == kFall) {
        if (_playerAnims) _playerAnims->SetLayerWeight(kOverlayLayer, _condition ? 0.0f : 1.0f);
    } else if (_state == kIsGrounded && _condition && !isDie) {
        // Landing clears the falling pose, unless the character is dead.
        SetBool(kFall, false);
    }
    if (isRunAnim && _playerAnims)
        _playerAnims->SetBool(engine::Animator::StringToHash(_state), _condition);
}

// Goes through even while isRunAnim is off, unlike UnTrigger.
void S_PlayerAnimationHandler::SetTrigger(std::string_view _state) {
    if (_playerAnims) _playerAnims->SetTrigger(engine::Animator::StringToHash(_state));
}

void S_PlayerAnimationHandler::UnTrigger(std::string_view _state) {
    if (isRunAnim && _playerAnims)
        _playerAnims->ResetTrigger(engine::Animator::StringToHash(_state));
}

void S_PlayerAnimationHandler::SetDiePlayer(bool isDie) {
    this->isDie = isDie;
}

void S_PlayerAnimationHandler::IdleAnimationRandom() {
    IdleID(idleID + 1);
}

float S_PlayerAnimationHandler::RandomizedIdleIndex() {
    return engine::Random::Range(0, 2) == 0 ? 0.1f : 0.0f;
}

void S_PlayerAnimationHandler::SetAnimPlayer(int idAnim) {
    // This also covers an empty animArrays: whatever index SetUpBot draws then, it is rejected
    // here and the current controller stays.
    if (!_playerAnims || idAnim < 0 || idAnim >= static_cast<int>(animArrays.size())) return;
    _playerAnims->SetController(animArrays[idAnim]);
    // The overlay gets the weight it has outside a fall, whatever state the previous controller
    // was left in.
    _playerAnims->SetLayerWeight(kOverlayLayer, 1.0f);
}

void S_PlayerAnimationHandler::SetAnimController(
    std::shared_ptr<const engine::AnimatorController> anim) {
    if (isRunAnim && _playerAnims) _playerAnims->SetController(std::move(anim));
}

void S_PlayerAnimationHandler::PlayAudioAnimationEvent(const engine::AudioClip* _clip) {
    if (auto* audio = S_AudioManagerGame::Instance()) audio->PlayeOneShotCustom(_clip, 1.0f);
}

void S_PlayerAnimationHandler::SetUpBot() {
    idAnim = engine::Random::Range(0, static_cast<int>(animArrays.size()));
    S_GameManager* gm = S_GameManager::Instance();
    S_ShopProcess* shop = gm ? gm->ShopProcess : nullptr;
    // Drawn from the older skins only, the kind ChangeSkinBot can dress.
    idSkin = engine::Random::Range(0, shop ? shop->CountSkinOld() : 0);
    SetAnimPlayer(idAnim);
    // isGirl is not drawn at random: the configured value picks the texture here and the base
    // below, so both match. Without a shop, textSkin keeps its earlier value.
    if (shop) textSkin = shop->GetTextSkin(idSkin, isGirl);
    if (skinEnemy) skinEnemy->ChangeSkinBot(idSkin, isGirl, textSkin);
}
