// The run half of the player's run processing: contacts by tag, checkpoints and their
// offers, the goal and the win, booster pickups, the disguise and the small services
// other pieces ask of the player. Falls, deaths and respawns are in
// S_PlayerProcessingDeath.cpp.
#include "Scripts/Player/S_PlayerProcessing.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "API/Common/StaticClass.h"
#include "API/LogEvent/Scripts/LogEventManager.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/EventDispatcher/EventDispatcherExtension.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/Items/S_ItemBooster.h"
#include "Scripts/Gameplay/S_ActionGame.h"
#include "Scripts/Gameplay/S_DataConfig.h"
#include "Scripts/Gameplay/UserInput/S_CameraController.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_ChangeSkinPlayer.h"
#include "Scripts/Player/S_MainCharactor.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/Player/S_PlayerController.h"
#include "Scripts/Player/S_PlayerDie.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PathPlayerUi.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenService.h"

namespace {

// Linear search; an empty list contains nothing, so a level list without entries switches its
// offer off.
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Accepts null, so the effects and disguise objects passed in here may be left unconfigured.
void SetActive(engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------

void S_PlayerProcessing::Awake() {
    ResolveReferences();
    FillLevelLists();
}

// The references that live on the body itself are found there when scene assembly left
// them out.
void S_PlayerProcessing::ResolveReferences() {
    if (!_playerAnims) _playerAnims = GetComponent<S_PlayerAnimationHandler>();
    if (!_playerMoveController) _playerMoveController = GetComponent<S_PlayerMoveController>();
    if (!playerController) playerController = GetComponent<S_PlayerController>();
    if (!MainCharactor) MainCharactor = GetComponent<S_MainCharactor>();
    if (!BoosterPlayer) BoosterPlayer = GetComponent<S_BoosterPlayer>();
    if (!playerOrder) playerOrder = GetComponent<S_SetOrder>();
    if (!controller) controller = GetComponent<engine::CharacterController>();
    // This and the model rotation below are copied from the mover, so they have to come after the
    // mover's own lookup.
    if (!player && _playerMoveController) player = _playerMoveController->player;
    if (!playerRotation && _playerMoveController && _playerMoveController->rotationPlayer)
        playerRotation = &_playerMoveController->rotationPlayer->gameObject();
    if (!bodyPlayer) bodyPlayer = gameObject().GetComponentInChildren<S_PlayerDie>(true);
}

void S_PlayerProcessing::FillLevelLists() {
    const std::pair<std::vector<int>*, int> lists[] = {
        {&levelShowRate, kRateEntry},
        {&levelShowRateMap1, kRateMap1Entry},
        {&levelShowRateMap2, kRateMap2Entry},
        {&levelShowPopupCappingtime, kCappingEntry},
        {&levelShowPopupCappingtimeMap1, kCappingMap1Entry},
        {&levelShowPopupCappingtimeMap2, kCappingMap2Entry},
        {&levelShowPopupCappingtimeMap3, kCappingMap3Entry},
        {&levelShowPopupCappingtimeMap4, kCappingMap4Entry},
    };
    for (auto [list, entry] : lists) {
        // Emptied before it is filled, so no level number from an earlier fill stays in the list.
        list->clear();
        S_ConstName::GetData(*list, entry);
    }
}

void S_PlayerProcessing::OnEnable() {
    // Falls are measured from this height, so enabling the component starts the measure where the
    // body stands and not at an old value.
    posYCurrent = transform().position().y;
}

void S_PlayerProcessing::Start() {
    if (S_DataConfig::Ins) {
        const std::string& text = S_DataConfig::Ins->getData(kSuggestMapEntry);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be a number. "12" is taken as 12; "12a" stops the parser at the
        // letter, so end falls short and the value set before stays, 10 by default. An empty text
        // reports an error and ends the same way.
        if (error == std::errc() && end == text.data() + text.size())
            idShowSuggestMap = value;
        else
            engine::LogWarning("remote entry {} is not a number: '{}'; the suggested map stays at {}",
                               kSuggestMapEntry, text, idShowSuggestMap);
    }
    // The camera rig is built beside the body; the hub knows it once the scene is wired.
    if (!camPlayer) camPlayer = S_GameManager::Instance()->playerThidPersonCamController;
    RegisterTriggers();
    layerGround = engine::Layers::GetMask({S_ConstName::Ground});
}

void S_PlayerProcessing::RegisterTriggers() {
    // Maps a volume's tag to the member function that handles it. The tags given OnNoEffect behave
    // like a tag that is not in the map: the contact does nothing.
    ActionTrigger = {
        {S_ConstName::DeadZone, &S_PlayerProcessing::OnDeadZone},
        {S_ConstName::CheckPoint, &S_PlayerProcessing::OnCheckPoint},
        {"Goal", &S_PlayerProcessing::OnGoal},
        {"lineGoal", &S_PlayerProcessing::OnLineGoal},
        {"ItemBooster", &S_PlayerProcessing::OnItemBooster},
        {S_ConstName::ActionMap, &S_PlayerProcessing::OnActionMap},
        {"SetPoint", &S_PlayerProcessing::OnNoEffect},
        {"RewardSkin", &S_PlayerProcessing::OnNoEffect},
        {S_ConstName::Tutorial, &S_PlayerProcessing::OnNoEffect},
    };
    ActionExitTrigger = {{"ItemBooster", &S_PlayerProcessing::OnItemBoosterExit}};
}

// --- contacts -----------------------------------------------------------------------------

void S_PlayerProcessing::OnTriggerEnter(engine::Collider& other) {
    const auto found = ActionTrigger.find(other.gameObject().tag);
    // The map holds pointers to member functions, so the handler is called on this object. Tags
    // without an entry are ignored.
    if (found != ActionTrigger.end()) (this->*found->second)(other);
}

void S_PlayerProcessing::OnTriggerExit(engine::Collider& other) {
    const auto found = ActionExitTrigger.find(other.gameObject().tag);
    if (found != ActionExitTrigger.end()) (this->*found->second)(other);
}

// --- checkpoints --------------------------------------------------------------------------

void S_PlayerProcessing::OnCheckPoint(engine::Collider& other) {
    auto* point = other.gameObject().GetComponent<S_PointCheckOrder>();
    if (!point) {
        // A content error; the run goes on as if the volume were not there.
        engine::LogWarning("CheckPoint volume '{}' has no checkpoint marker; contact ignored",
                           other.gameObject().name);
        return;
    }
    int idOrder = 0;
    std::string mission;
    point->GetDataCheckPoint(idOrder, mission);
    // From here to the mission text everything runs on every contact with a marked checkpoint,
    // including the one already saved. The steps in NewCheckPoint depend on the number.
    if (S_MapController::Ins) S_MapController::Ins->CheckPointReset(&other.transform());
    if (PathPlayerUi) PathPlayerUi->UpdateSlider(idOrder, mission);
    currentCheckpointString = mission;
    // With 5 saved, touching 5 again ends here. Touching 3 enters NewCheckPoint, which sets the
    // map and stops before saving; touching 6 goes through all of it.
    if (idOrder != S_SavePref::GetIdOrder()) NewCheckPoint(*point, idOrder);
}

// Maps 1 to 4 have a list of their own; any other map number, 0 included, uses the general one.
const std::vector<int>& S_PlayerProcessing::CappingTimeList(int idMap) const {
    switch (idMap) {
        case 1: return levelShowPopupCappingtimeMap1;
        case 2: return levelShowPopupCappingtimeMap2;
        case 3: return levelShowPopupCappingtimeMap3;
        case 4: return levelShowPopupCappingtimeMap4;
        default: return levelShowPopupCappingtime;
    }
}

// Unlike the capping lists, maps 2, 3 and 4 share one list here. A new map number falls to the
// general list until it gets a case.
const std::vector<int>& S_PlayerProcessing::RateList(int idMap) const {
    switch (idMap) {
        case 1: return levelShowRateMap1;
        case 2:
        case 3:
        case 4: return levelShowRateMap2;
        default: return levelShowRate;
    }
}

void S_PlayerProcessing::NewCheckPoint(S_PointCheckOrder& point, int idOrder) {
    const int idMap = S_SavePref::GetIdMap();
    // Worked out before the early return below, so it is also renewed when the player walks back.
    // ShowCheckPointOffer reads it, so it has to be set before that call. The first test keeps
    // checkpoint 0 out even if a list names it.
    isCappingTime = idOrder > 0 && Contains(CappingTimeList(idMap), idOrder);
    // Zones count from one lower than checkpoints: checkpoint 3 sets zone 2. The lambda takes the
    // number by value, since this call is over when the timer fires.
    const int zone = idOrder - 1;
    // Each contact keeps its own timer, so two checkpoints passed quickly both arrive.
    Invoke("SetOnMap", kSetOnMapDelay, [zone] {
        if (S_MapController::Ins) S_MapController::Ins->SetOnMap(zone);
    });
    // Walking back over an earlier checkpoint saves, offers and logs nothing.
    if (S_SavePref::GetIdOrder() >= idOrder) return;

    ShowCheckPointOffer(idOrder, RateList(idMap));
    if (playerOrder) playerOrder->idOrder = idOrder;
    S_SavePref::SetIdCheckPoint(idOrder);
    point.GetKey();
    engine::Log("StartLevel {}", idOrder);
    // The level passed is the one before this checkpoint: reaching 4 reports 3, followed by the
    // map's event text. The level_start event after it opens the new level.
    LogEvent("level_passed", {{"level", fmt::format("{}{}", idOrder - 1, S_SavePref::GetIdMapEvent())},
                              {"time_played", TimePlayed()}});
    LogEvent("level_start", {{"level", S_SavePref::GetIdLvMap()}, {"time_played", TimePlayed()}});
    PlaySound("checkpoint");
}

// At most one offer per checkpoint, the first that applies.
void S_PlayerProcessing::ShowCheckPointOffer(int idOrder, const std::vector<int>& rateList) {
    // The rate offer needs three things: the checkpoint is in the map's list, the RATE preference
    // is still 0, and the stored show count is no higher than 2. A preference that was never
    // written counts as 0.
    const bool rateDue = Contains(rateList, idOrder) && engine::Prefs::GetInt(StaticClass::RATE, 0) == 0 &&
                         engine::Prefs::GetInt("NumShowRate", 0) <= kMaxRateShows;
    // A due rate offer takes this branch even when there is no popup manager, so the other offers
    // do not step in for it. With checkpoint 10 due for rating and also the suggested map's
    // number, the rate popup wins.
    if (rateDue) {
        if (S_PopupManager::Ins) S_PopupManager::Ins->ShowPopup(PopupName::rate, false, true);
    } else if (idOrder == idShowSuggestMap) {
        if (S_MapController::Ins) S_MapController::Ins->ShowSuggestMap();
    } else if (isCappingTime) {
        if (S_PopupManager::Ins) S_PopupManager::Ins->ShowPopup(PopupName::capping_time, false, true);
        SetActive(effectPassCheckPoint, true);
    }
}

// --- goal and win -------------------------------------------------------------------------

void S_PlayerProcessing::OnGoal(engine::Collider& other) {
    // Hides the touched object and no more; the win itself is started by the lineGoal contact.
    other.gameObject().SetActive(false);
}

void S_PlayerProcessing::OnLineGoal(engine::Collider&) {
    // One win per goal: a contact while the win plays runs nothing more.
    if (engine().routines().IsRunning(winRoutine_)) return;
    if (PathPlayerUi) PathPlayerUi->UpdateSliderWin();
    SetWin(false);
    const std::string level = S_SavePref::GetIdLvMap();
    LogEvent("level_passed", {{"level", level},
                              {"map_id", fmt::format("{}", S_SavePref::GetIdMap() + 1)},
                              {"time_played", TimePlayed()}});
    LogEvent("level_finish", {{"level", level}, {"time_played", TimePlayed()}});
}

void S_PlayerProcessing::SetWin(bool isMiniGame) {
    // Checked here as well as in OnLineGoal because SetWin can be called from outside. A call
    // during the two seconds of a running win is dropped, sound included.
    if (engine().routines().IsRunning(winRoutine_)) return;
    PlaySound("UI-win", 1.0f);
    winRoutine_ = StartRoutine(Ie_WinGame(isMiniGame));
}

// Stops the player and pauses the camera, plays the win for two seconds, then releases both and
// opens the win screen. Whatever is held before the wait has to be released after it, or the
// player stays frozen. isMiniGame matters at the end, where it picks the screen.
engine::Routine S_PlayerProcessing::Ie_WinGame(bool isMiniGame) {
    S_GameManager* hub = S_GameManager::Instance();
    if (playerController) playerController->isPlaying = false;
    if (camPlayer) camPlayer->isPause = true;
    if (hub->menuManager) hub->menuManager->SetActiveUiMove();
    SetActive(effectWin, true);
    if (_playerAnims) {
        _playerAnims->SetBool(S_ConstName::IsGrounded, false);
        _playerAnims->SetTrigger("Win");
    }
    co_await engine::Wait(kWinSeconds);
    if (playerController) playerController->isPlaying = true;
    if (camPlayer) camPlayer->isPause = false;
    // Fetched again so that the pointer taken before the wait is not used two seconds later.
    hub = S_GameManager::Instance();
    if (hub->menuManager) hub->menuManager->ActivateMenu(isMiniGame ? hub->winMiniGameScreen : hub->winScreen);
    SetActive(effectWin, false);
}

// --- booster pickups ----------------------------------------------------------------------

void S_PlayerProcessing::OnItemBooster(engine::Collider& other) {
    auto* item = other.gameObject().GetComponent<S_ItemBooster>();
    // Nothing is offered while another pickup is held in itemBoosterCur or the lock-out runs.
    if (!item || itemBoosterCur || !canShowBooter || !S_PopupManager::Ins) return;
    PopupName name;
    switch (item->boosterType) {
        case BoosterType::Shield: name = PopupName::shieldItem; break;
        case BoosterType::Jetpack: name = PopupName::jetpackItem; break;
        // The skin offer reads the pickup through itemBoosterCur.
        case BoosterType::Skin: name = PopupName::skinItem; break;
        default: return;
    }
    // If the popup does not open, neither itemBoosterCur nor the lock-out is set, so the next
    // contact can try again.
    if (!S_PopupManager::Ins->ShowPopup(name, true, false)) return;
    itemBoosterCur = item;
    canShowBooter = false;
    // The lock-out counts from the offer, not from leaving the volume. Offered at 0 s and left at
    // 0.5 s, the pickup shows nothing at 1.5 s but can be offered again at 2.5 s.
    Invoke("ShowBooster", kBoosterLockoutSeconds, [this] { canShowBooter = true; });
}

void S_PlayerProcessing::OnItemBoosterExit(engine::Collider& other) {
    // UseBooster clears itemBoosterCur, so an exit after the pickup was used closes no popup.
    if (!other.gameObject().GetComponent<S_ItemBooster>() || !itemBoosterCur) return;
    itemBoosterCur.reset();
    if (S_PopupManager::Ins) S_PopupManager::Ins->NoThanks_NotInter();
}

void S_PlayerProcessing::UseBooster() {
    S_ItemBooster* item = itemBoosterCur.get();
    // With no pickup held, the call does nothing; that includes a second call after the first has
    // used it up.
    if (!item) return;
    item->UseItem();
    item->gameObject().SetActive(false);
    itemBoosterCur.reset();
}

void S_PlayerProcessing::OnActionMap(engine::Collider& other) {
    // Overwritten by every contact with such a volume, and set to null when the volume has no
    // S_ActionGame.
    idAction = other.gameObject().GetComponent<S_ActionGame>();
}

// --- disguise -----------------------------------------------------------------------------

void S_PlayerProcessing::SetTransform(bool value) {
    isTransform = value;
    const int count = static_cast<int>(objectTransforms.size());
    if (!isTransform) {
        // The range test matters because idObject starts at 0 while the list may be empty.
        if (idObject >= 0 && idObject < count) SetActive(objectTransforms[idObject], false);
    } else if (count > 0) {
        idObject = engine::Random::Range(0, count);
        // Walks the whole list, so changing from one disguise straight into another leaves the old
        // object hidden. With three objects and idObject 1, objects 0 and 2 go off and 1 goes on.
        for (int i = 0; i < count; ++i) SetActive(objectTransforms[i], i == idObject);
    }
    // The character's own meshes show exactly when the disguise is off. The mover and
    // MainCharactor hold copies of the state, the latter inverted, so they have to be updated with
    // it.
    for (engine::Object* mesh : listCharactorMains) SetActive(mesh, !isTransform);
    if (_playerMoveController) _playerMoveController->isTransform = isTransform;
    if (MainCharactor) MainCharactor->isMainPlayer = !isTransform;
    SetActive(effectTransform, true);
    PlaySound("etfx_explosion_poof");
    // A receiver may remove itself while it is told.
    for (std::size_t i = 0; i < ActionTransform.size(); ++i) {
        // Copied out first, because adding or removing a receiver changes the vector and could
        // destroy the stored function while it runs. For the same reason the loop uses an index
        // and reads the size anew.
        auto call = ActionTransform[i].call;
        if (call) call(isTransform);
    }
}

int S_PlayerProcessing::AddActionTransform(std::function<void(bool)> receiver) {
    ActionTransform.push_back({nextReceiverId_, std::move(receiver)});
    // Ids start at 1 and go up, and removal does not free them, so an old id cannot remove a
    // receiver that was added later.
    return nextReceiverId_++;
}

void S_PlayerProcessing::RemoveActionTransform(int id) {
    // An id that is not in the list removes nothing.
    std::erase_if(ActionTransform, [id](const TransformReceiver& r) { return r.id == id; });
}

// --- small services -----------------------------------------------------------------------

void S_PlayerProcessing::LockAtTarget(engine::Vector3 dir, std::function<void()> actionFinish) {
    if (!charactorPl) return;
    engine::Transform& node = charactorPl->transform();
    auto& tweens = engine::TweenService::Current();
    engine::Tween tween;
    // A zero vector has no heading, so it serves as the request to turn back to the rest pose,
    // measured against the parent.
    if (dir == engine::vec3::zero) {
        tween = tweens.RotateLocalTo(node, engine::vec3::zero, kLockTurnSeconds);
    } else {
        const engine::Vector3 euler = node.eulerAngles();
        // Turns the heading alone; the x and z angles are kept, so a target above or below does
        // not tilt the model.
        tween = tweens.RotateTo(node, engine::Vector3(euler.x, engine::YawOf(dir), euler.z), kLockTurnSeconds);
    }
    // Handed to the tween, so it runs when the 0.2 s turn is complete and not on return from here.
    if (actionFinish) tween.OnComplete(std::move(actionFinish));
}

void S_PlayerProcessing::RotationPlayer(engine::Transform& pos) {
    // The model takes the full rotation of pos, while the camera gets its yaw with no pitch or
    // roll.
    if (playerRotation) playerRotation->transform().SetRotation(pos.rotation());
    if (camPlayer) camPlayer->SetCurrentCamera(engine::Vector3(0.0f, pos.eulerAngles().y, 0.0f));
    // The teleport has just placed the body: where it stands is not a fall.
    posYCurrent = transform().position().y;
    falling = 0.0f;
}

void S_PlayerProcessing::ChangeSkyBox() {
    EventDispatcherExtension::CallEvent(P_EventID::OnChangeSkyBox);
}

// On takes effect at once, off half a second later; isBooster still reads true in between.
void S_PlayerProcessing::SetBooster(bool value) {
    if (value == isBooster) return;
    if (value) {
        isBooster = true;
        return;
    }
    Invoke("BoosterOff", kBoosterOffDelay, [this] {
        // Two off calls within half a second leave two timers. The second finds the flag already
        // down and must not move the fall's starting height again.
        if (!isBooster) return;
        // The fall is measured from where the jet pack let go.
        posYCurrent = transform().position().y;
        isBooster = false;
    });
}

void S_PlayerProcessing::SetSkinStart() {
    if (skinPlayer) skinPlayer->SetSkin();
}

// --- helpers ------------------------------------------------------------------------------

void S_PlayerProcessing::PlaySound(std::string_view name) const {
    if (S_AudioManagerGame::Ins) S_AudioManagerGame::Ins->PlayOneShotInDictionary(name);
}

void S_PlayerProcessing::PlaySound(std::string_view name, float volume) const {
    // Passes its own volume on; the overload above leaves the volume to the audio manager. Without
    // a manager both stay silent.
    if (S_AudioManagerGame::Ins) S_AudioManagerGame::Ins->PlayOneShotInDictionary(name, volume);
}

void S_PlayerProcessing::LogEvent(std::string_view name, std::vector<Parameter> list) {
    // Without a log manager the event is dropped, and the run goes on unchanged.
    if (LogEventManager::Ins) LogEventManager::Ins->LogAnalyticsEvent(name, std::move(list));
}

std::string S_PlayerProcessing::TimePlayed() {
    // With the clock at 95.5 and the run clock set at 83, the events carry "12.5".
    return fmt::format("{}", engine::Time::time() - S_SavePref::GetTimePlay());
}
