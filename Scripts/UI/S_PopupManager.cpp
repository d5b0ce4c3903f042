/*
 * Opens the game's popups, runs the offers on them and carries out the player's answers. ShowPopup
 * asks PassesRule whether a popup may open, logs the attempt in history and switches the panels.
 * An offer goes through Entry, which either runs its action from actionAds at once or raises the
 * watch-ads prompt, whose yes button finds the action by idAds. Most actions end in ShowRewarded,
 * whose callback grants the reward and closes the popup. These paths share popupName, which names
 * the popup on screen or the one set aside under the prompt. Start has to fill actionAds before an
 * offer is made.
 */
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Text.h"

#include <algorithm>

#include <fmt/format.h>

#include "API/Ads/Scripts/AdManager.h"
#include "API/Common/StaticClass.h"
#include "API/LogEvent/Scripts/LogEventManager.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Game/S_MapManager.h"
#include "Scripts/Gameplay/S_DataConfig.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"

S_PopupManager* S_PopupManager::Ins = nullptr;

namespace {

constexpr const char* kNumShowRate = "NumShowRate";
constexpr const char* kRatePrompt = "Could you leave us a nice review??";
constexpr const char* kRateThanks = "thanks you!!!";
// Star numbers count from zero, so 1 is the second star and 3 the fourth.
constexpr int kLowStars = 1;
constexpr int kStoreStars = 3;

// Null is accepted, so a panel left unconfigured is skipped.
void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}

// Empty text falls back silently, as an absent setting; other unreadable text is logged first.
bool ParseBool(const std::string& text, bool fallback) {
    if (text == "1") return true;
    if (text == "0") return false;
    if (const std::optional<bool> word = engine::ReadBoolWord(text)) return *word;
    if (!text.empty()) engine::LogWarning("Popups: '{}' is not a boolean; keeping {}", text, fallback);
    return fallback;
}

float ParseFloat(const std::string& text, float fallback) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it can't use, so "30s" leaves end short of the text's
    // end and is refused. Empty text needs its own test, because there end already equals the
    // text's end and the result would be 0.
    if (text.empty() || end != text.c_str() + text.size()) {
        if (!text.empty()) engine::LogWarning("Popups: '{}' is not a number; keeping {}", text, fallback);
        return fallback;
    }
    return value;
}

// The configured player wins over the game manager's. The result may be null, so callers test it,
// but the game manager must exist when nothing is configured.
S_PlayerProcessing* Player(S_PlayerProcessing* configured) {
    return configured ? configured : S_GameManager::Instance()->playerBehaviour;
}

S_BoosterPlayer* Boosters(S_BoosterPlayer* configured) {
    return configured ? configured : S_GameManager::Instance()->boosterPlayer;
}

}  // namespace

// These texts become part of the advertisement placement in NoThanks, so renaming one changes the
// placement sent. The return after the switch covers a value outside the enum.
const char* S_PopupManager::NameOf(PopupName name) {
    switch (name) {
        case PopupName::none: return "none";
        case PopupName::revival: return "revival";
        case PopupName::booster: return "booster";
        case PopupName::capping_time: return "capping_time";
        case PopupName::watchAds: return "watchAds";
        case PopupName::jetPack: return "jetPack";
        case PopupName::shield: return "shield";
        case PopupName::rate: return "rate";
        case PopupName::hint: return "hint";
        case PopupName::hinted: return "hinted";
        case PopupName::shieldItem: return "shieldItem";
        case PopupName::jetpackItem: return "jetpackItem";
        case PopupName::skinItem: return "skinItem";
        case PopupName::unlockMap: return "unlockMap";
    }
    return "none";
}

// --- lifecycle -----------------------------------------------------------------------------

void S_PopupManager::Awake() {
    Ins = this;
}

void S_PopupManager::OnDestroy() {
    // When a new manager has woken before the old one is destroyed, Ins already points to the new
    // one and must be left alone.
    if (Ins == this) Ins = nullptr;
}

void S_PopupManager::OnEnable() {
    HidePanels();
}

void S_PopupManager::Start() {
    if (!shopUi) shopUi = S_GameManager::Instance()->ShopProcess;
    // The keys are the same constants that the offer methods pass on, since both Entry and
    // Btn_YesShowRw look an action up by this text. A new offer needs a row here.
    actionAds = {
        {S_ConstName::AdsShield, [this] { Ads_Shield(); }},
        {S_ConstName::AdsYet, [this] { ads_Booster(); }},
        {S_ConstName::AdsRevival, [this] { Ads_Revival(); }},
        {S_ConstName::Continue, [this] { Ads_Continue(); }},
        {S_ConstName::GetSkin, [this] { Ads_Skin(); }},
        {S_ConstName::UnlockMap, [this] { Ads_UnlockMap(); }},
        {S_ConstName::LowGravity, [this] { ads_LowGravity(); }},
        {S_ConstName::DoubleJump, [this] { ads_DoubleJump(); }},
        {S_ConstName::MiniGame, [this] { Ads_MiniMap(); }},
        {S_ConstName::AdsHint, [this] { Ads_Hint(); }},
        {S_ConstName::GetThisSkin, [this] { Ads_UnlockThisSkin(); }},
        {S_ConstName::GetNewSkin, [this] { Ads_SkinItem(); }},
    };
    // The members' present values serve as fallbacks, so a missing config or an unreadable entry
    // leaves the defaults in force.
    if (S_DataConfig* config = S_DataConfig::Ins) {
        isShowPopupWatch = ParseBool(config->getData(kPromptEntry), isShowPopupWatch);
        timeShowPopupBooster = ParseFloat(config->getData(kBoosterGapEntry), timeShowPopupBooster);
        isRewardMap = ParseBool(config->getData(kRewardMapEntry), isRewardMap);
    }
    SetActive(iconAdsMap, isRewardMap);
    if (textSkinUnlock) textSkinUnlock->text = "Get 1 skin?";
    AdManager* ads = AdManager::Ins;
    // With no ad manager the offers count as having advertisements on: the prompt may still
    // appear, and ShowRewarded then reports a failure.
    isOffAds = ads ? ads->IsOffAds() : false;
    timeCurrentShowBooster = kNeverShownBooster;
}

// popupName is left as it is, which lets Btn_NoShowRw hide the prompt and then reopen the popup
// beneath it.
void S_PopupManager::HidePanels() {
    for (engine::Object* panel : listPopups) SetActive(panel, false);
    SetActive(bgImg, false);
}

// --- showing -------------------------------------------------------------------------------

bool S_PopupManager::ShowPopup(PopupName name, bool isPauseGame, bool isShowBG, std::vector<int> ob) {
    const bool shown = PassesRule(name, ob);
    // Refused attempts are logged too, with shown false. DeclineWithInter also uses the length of
    // this list to notice popups raised in the meantime.
    history.push_back({name, shown, isPauseGame, isShowBG, ob});
    if (!shown) return false;
    popupName = name;
    // The enum value is the index, so listPopups has to follow the enum's order, including a slot
    // for none.
    SetActive(listPopups[static_cast<std::size_t>(name)], true);
    SetActive(bgImg, isShowBG);
    // False leaves the pause state untouched; it does not resume a paused game.
    if (isPauseGame) Pause(true);
    return true;
}

// Decides whether a popup may open and also prepares its content. A pass can change state, such as
// the booster time stamp or the held item, so it should run once per attempt and not as a mere
// query.
bool S_PopupManager::PassesRule(PopupName name, const std::vector<int>& ob) {
    switch (name) {
        case PopupName::none:
            engine::LogError("Error Popup");
            return false;
        case PopupName::capping_time: {
            const bool full = shopUi && shopUi->IsUnlockFull();
            // When the shop reports that all is unlocked, the skin offer is removed from the
            // popup, but the popup itself still opens.
            if (btnRewardSkin && btnRewardSkin->activeSelf() && full) {
                if (textSkinUnlock) textSkinUnlock->gameObject().SetActive(false);
                SetActive(btnRewardSkin, false);
                if (skinUi) skinUi->gameObject().SetActive(false);
            } else if (shopUi && skinUi) {
                skinUi->sprite = shopUi->GetUiSkin();
            }
            return true;
        }
        case PopupName::jetPack:
        case PopupName::shield:
            // Both booster popups share one time stamp. With a gap of 30 s, a shield popup at 100
            // s also holds back the jet pack until 130 s. A refusal leaves the stamp alone, so
            // failed attempts do not lengthen the wait.
            if (!BoosterGapOpen() || S_SavePref::GetIdOrder() < 2) return false;
            timeCurrentShowBooster = engine::Time::time();
            return true;
        case PopupName::rate:
            // Stars filled by an earlier rating are emptied again, as the images outlive the
            // popup's closing.
            for (engine::Image* star : ratePopupStars)
                if (star) star->sprite = starSprites[0];
            if (rateText) rateText->text = kRatePrompt;
            return true;
        case PopupName::shieldItem: {
            S_BoosterPlayer* boosters = Boosters(boosterPlayer);
            // Refused while the shield is already on. Without a booster component nothing can be
            // on, so the popup opens.
            return !(boosters && boosters->isTurnShield);
        }
        case PopupName::jetpackItem: {
            S_BoosterPlayer* boosters = Boosters(boosterPlayer);
            return !(boosters && boosters->boosting);
        }
        case PopupName::skinItem: {
            // A re-show after the prompt's "no" brings no argument: the held item stays.
            if (!ob.empty()) {
                // Tested before data is written, so a refused id leaves the held item intact.
                if (ob[0] < 0) return false;
                data = ob[0];
                // The second value is optional; left out, the skin counts as an ordinary one.
                isSpecial = ob.size() > 1 && ob[1] != 0;
                dataFor_ = PopupName::skinItem;
            }
            // data is shared with the map popup, and dataFor_ tells whose id it holds. Without
            // this test a re-show could take a map id for a skin id.
            if (dataFor_ != PopupName::skinItem) return false;
            if (skinItemUi && shopUi) {
                // Special skins are numbered from zero but their pictures follow the old ones:
                // with 20 old skins, special skin 3 uses picture 23.
                skinItemUi->sprite = shopUi->GetUiSkin(data + (isSpecial ? shopUi->CountSkinOld() : 0));
                skinItemUi->SetNativeSize();
            }
            return true;
        }
        case PopupName::unlockMap: {
            if (!ob.empty()) {
                if (ob[0] < 0 || ob[0] >= static_cast<int>(listNameMap.size())) return false;
                data = ob[0];
                dataFor_ = PopupName::unlockMap;
            }
            if (dataFor_ != PopupName::unlockMap) return false;
            const auto index = static_cast<std::size_t>(data);
            // A map without a picture leaves avatarMap as it was but still gets its name.
            if (avatarMap && index < spriteMap.size()) avatarMap->sprite = spriteMap[index];
            if (nameMap) nameMap->text = listNameMap[index];
            return true;
        }
        default: return true;
    }
}

// The gap is measured on the game clock, so paused time does not count.
bool S_PopupManager::BoosterGapOpen() const {
    // A stamp of exactly 0 opens the gate whatever the clock says. Otherwise, with a gap of 30 s,
    // a popup 10 s into the game would be refused because 10 - 0 is below 30.
    return timeCurrentShowBooster == 0.0f || !WithinBoosterGap();
}

bool S_PopupManager::WithinBoosterGap() const {
    // The comparison is strict, so the gap is over at the very moment it has fully elapsed.
    return engine::Time::time() - timeCurrentShowBooster < timeShowPopupBooster;
}

void S_PopupManager::ShowPopupHint(PopupName name, bool isPauseGame, int idHint) {
    // An unknown hint id shows nothing and leaves no entry in history.
    if (idHint < 0 || idHint >= static_cast<int>(spriteHints.size())) return;
    if (uiHint) {
        uiHint->sprite = spriteHints[static_cast<std::size_t>(idHint)];
        uiHint->SetNativeSize();
    }
    ShowPopup(name, isPauseGame, true);
}

void S_PopupManager::ShowPopupWatchAds(std::string_view nameAds) {
    if (title) title->text = std::string(S_ConstName::DoYouWant) + std::string(nameAds);
    idAds = std::string(nameAds);
    // Only the panel is hidden. popupName keeps naming the popup set aside, and the prompt never
    // becomes popupName, so a "no" can bring the earlier popup back. The prompt is not entered in
    // history either.
    if (popupName != PopupName::none) SetActive(listPopups[static_cast<std::size_t>(popupName)], false);
    SetActive(listPopups[static_cast<std::size_t>(PopupName::watchAds)], true);
    SetActive(bgImg, true);
}

void S_PopupManager::TurnOffPopup(bool setPause) {
    // Without setPause, a jetPack or shield popup leaves the game paused and the caller decides
    // when to resume. Resuming here would let the game run on before Btn_NoShowRw has chosen
    // between reopening the popup and ending it.
    if (setPause || (popupName != PopupName::jetPack && popupName != PopupName::shield)) Pause(false);
    HidePanels();
}

void S_PopupManager::Btn_YesShowRw() {
    const auto action = actionAds.find(idAds);
    // An offer that is not in the table is handled as a "no", so the prompt can still be left.
    if (action != actionAds.end()) {
        action->second();
        Click();
    } else {
        Btn_NoShowRw();
    }
}

void S_PopupManager::Btn_NoShowRw() {
    idAds.clear();
    TurnOffPopup(false);
    const bool boosterPopup = popupName == PopupName::shield || popupName == PopupName::jetPack;
    // Inside the gap PassesRule would refuse to reopen the popup, which would leave a paused game
    // with nothing on screen. The "no" therefore counts as a final decline: the game resumes, and
    // after a shield popup the delayed death starts.
    if (boosterPopup && WithinBoosterGap()) {
        const bool dies = popupName == PopupName::shield;
        popupName = PopupName::none;
        Pause(false);
        if (dies)
            if (S_PlayerProcessing* player = Player(PlayerBehaviourBaby)) player->SetDieDelay();
        return;
    }
    // No arguments are passed, so skinItem and unlockMap show the id they already hold.
    if (popupName != PopupName::none) ShowPopup(popupName, false, true);
    Click();
}

// --- offers --------------------------------------------------------------------------------

void S_PopupManager::Entry(const char* text, bool sound) {
    if (sound) Click();
    if (!isShowPopupWatch || isOffAds) {
        // at throws for a text without a row in actionAds, so Entry must be given one of the keys
        // set in Start.
        actionAds.at(text)();
        return;
    }
    ShowPopupWatchAds(text);
}

void S_PopupManager::Rw_hint() { Entry(S_ConstName::AdsHint, true); }
void S_PopupManager::Rw_Continue() { Entry(S_ConstName::Continue, false); }
void S_PopupManager::Rw_UnThisSkin() { Entry(S_ConstName::GetThisSkin, true); }
void S_PopupManager::Revival() { Entry(S_ConstName::AdsRevival, true); }

void S_PopupManager::Rw_Shield(bool revive) {
    // Set before Entry, because with the prompt skipped the action starts inside that call, and
    // GrantRevival reads the flag once the reward is earned. The methods below keep the same
    // order.
    isRevice = revive;
    Entry(S_ConstName::AdsShield, true);
}
void S_PopupManager::Rw_Booster(bool revive) {
    isRevice = revive;
    Entry(S_ConstName::AdsYet, true);
}
void S_PopupManager::Rw_LowGravity(bool revive) {
    isRevice = revive;
    Entry(S_ConstName::LowGravity, true);
}
void S_PopupManager::Rw_DoubleJump(bool revive) {
    isRevice = revive;
    Entry(S_ConstName::DoubleJump, true);
}
void S_PopupManager::Rw_Skin(bool revive) {
    isRevice = revive;
    Entry(S_ConstName::GetSkin, true);
}
void S_PopupManager::Rw_SkinItem(bool revive) {
    isRevice = revive;
    Entry(S_ConstName::GetNewSkin, true);
}
void S_PopupManager::Rw_UnlockMap(bool revive) {
    isRevice = revive;
    Entry(S_ConstName::UnlockMap, false);
}

void S_PopupManager::MiniMap() {
    Click();
    if (isShowPopupWatch && !isOffAds) ShowPopupWatchAds(S_ConstName::MiniGame);
}

// Holds the map for a following Rw_UnlockMap without opening the map popup. Marking dataFor_ stops
// a skin re-show from using this id.
void S_PopupManager::SetUnlockMap(int idMap) {
    data = idMap;
    dataFor_ = PopupName::unlockMap;
}

// Common path of the rewarded offers. On an earned reward the order is fixed: grant, close the
// popup, clear popupName and idAds, call afterClose, reset the audio, log the event. Grant and
// afterClose may be empty. The callback may come long after this method has returned, so it owns
// its texts and functions and checks the life token before it touches the manager.
void S_PopupManager::ShowRewarded(std::string placement, std::function<void()> grant,
                                  std::function<void(PopupName)> afterClose, std::string event,
                                  std::vector<std::pair<std::string, std::string>> parameters) {
    AdManager* ads = AdManager::Ins;
    auto done = [this, life = std::weak_ptr(lifeToken()), grant = std::move(grant),
                 afterClose = std::move(afterClose), event = std::move(event),
                 parameters = std::move(parameters)](bool earned) {
        if (life.expired()) return;  // the scene went while the advertisement ran
        // The popup stays open with popupName and idAds unchanged, so the player can try again or
        // decline.
        if (!earned) {
            ShowRwFail();
            return;
        }
        if (grant) grant();
        // Copied because popupName is cleared before afterClose runs, and afterClose needs to know
        // which popup was answered. Clearing first also means that a popup opened by afterClose
        // keeps its name.
        const PopupName closing = popupName;
        TurnOffPopup(true);
        popupName = PopupName::none;
        idAds.clear();
        if (afterClose) afterClose(closing);
        if (S_AudioManagerGame* audio = S_AudioManagerGame::Instance()) audio->ResetAllAudio();
        std::vector<Parameter> list;
        for (const auto& [name, value] : parameters) list.emplace_back(name, value);
        if (LogEventManager* log = LogEventManager::Ins) log->LogAnalyticsEvent(event, std::move(list));
    };
    // No ad manager takes the same route as an advertisement that was not finished, so the player
    // sees the failure notice.
    if (!ads) {
        done(false);
        return;
    }
    ads->ShowRewardedVideo(std::move(placement), std::move(done));
}

void S_PopupManager::Ads_Hint() {
    const std::string lv = S_SavePref::GetIdLvMap();
    // There is no grant; the work is done after closing, when the hint icons are hidden. The level
    // and time played are read when the advertisement is requested, not when it ends.
    ShowRewarded("use_hint_lv" + lv, {}, [this](PopupName) { TurnButtonHint(true); }, "hint",
                 {{"level", lv}, {"time_played", S_PlayerProcessing::TimePlayed()}});
}

void S_PopupManager::GrantRevival() {
    // Set by the offer that led here; when false the booster is granted and the player stays in
    // place.
    if (!isRevice) return;
    if (S_PlayerProcessing* player = Player(PlayerBehaviourBaby)) {
        player->OnSetLatestLocation(-1, true, true, false);
        player->ChangeSkyBox();
    }
}

void S_PopupManager::Ads_Shield() {
    Click();
    const std::string lv = S_SavePref::GetIdLvMap();
    ShowRewarded(
        "use_shield_lv" + lv,
        [this] {
            if (S_BoosterPlayer* boosters = Boosters(boosterPlayer)) boosters->TurnShield();
            GrantRevival();
        },
        [this](PopupName closed) {
            // UseBooster follows only when the offer came from the item popup. The same shield
            // taken from another popup closed under a different name and skips it.
            if (closed != PopupName::shieldItem) return;
            if (S_PlayerProcessing* player = Player(PlayerBehaviourBaby)) player->UseBooster();
        },
        "booster", {{"type", "shield"}, {"level", lv}, {"time_played", S_PlayerProcessing::TimePlayed()}});
}

void S_PopupManager::ads_Booster() {
    const std::string lv = S_SavePref::GetIdLvMap();
    ShowRewarded(
        "use_jetPack_lv" + lv,
        [this] {
            if (S_BoosterPlayer* boosters = Boosters(boosterPlayer)) boosters->TurnBooster();
            GrantRevival();
        },
        [this](PopupName closed) {
            // The counterpart of the shield's test: here jetpackItem is the popup that leads to
            // UseBooster.
            if (closed != PopupName::jetpackItem) return;
            if (S_PlayerProcessing* player = Player(PlayerBehaviourBaby)) player->UseBooster();
        },
        "booster", {{"type", "jet_pack"}, {"level", lv}, {"time_played", S_PlayerProcessing::TimePlayed()}});
}

void S_PopupManager::ads_LowGravity() {
    const std::string lv = S_SavePref::GetIdLvMap();
    ShowRewarded(
        "use_low_gravity" + lv,
        [this] {
            if (S_BoosterPlayer* boosters = Boosters(boosterPlayer)) boosters->SetLowerGravity();
        },
        {}, "booster",
                 {{"type", "low_gravity"}, {"level", lv}, {"time_played", S_PlayerProcessing::TimePlayed()}});
}

void S_PopupManager::ads_DoubleJump() {
    const std::string lv = S_SavePref::GetIdLvMap();
    ShowRewarded(
        "use_doubleJump" + lv,
        [this] {
            if (S_BoosterPlayer* boosters = Boosters(boosterPlayer)) boosters->SetDoubleJump();
        },
        {}, "booster",
                 {{"type", "double_jump"}, {"level", lv}, {"time_played", S_PlayerProcessing::TimePlayed()}});
}

void S_PopupManager::Ads_Revival() {
    const std::string lv = S_SavePref::GetIdLvMap();
    ShowRewarded(
        "Skip_" + lv,
        [this] {
            if (S_PlayerProcessing* player = Player(PlayerBehaviourBaby)) {
                // Unlike GrantRevival, this does not look at isRevice, and it passes true as the
                // last argument.
                player->OnSetLatestLocation(-1, true, true, true);
                player->ChangeSkyBox();
            }
        },
        {}, "skip", {{"level", lv}, {"time_played", S_PlayerProcessing::TimePlayed()}});
}

void S_PopupManager::Ads_Continue() {
    const std::string lv = S_SavePref::GetIdLvMap();
    ShowRewarded(
        "continue_lastSave_lv" + lv,
        [this] {
            // A configured map manager wins over the game manager's; with neither, the popup still
            // closes and the event is still logged.
            S_MapManager* flow = mapManager ? mapManager : S_GameManager::Instance()->mapMana;
            if (flow) flow->Rw_ContinueGame();
        },
        {}, "continue_lastSave", {{"level", lv}});
}

void S_PopupManager::Ads_UnlockThisSkin() {
    // The skin's name comes from the shop, so without one no advertisement is requested.
    if (!shopUi) return;
    const std::string lv = S_SavePref::GetIdLvMap();
    const std::string skin = S_ConstName::GetNameSkin(shopUi->skinSelect, shopUi->CountSkinOld());
    ShowRewarded(
        "get_skin_lv " + lv + "_" + skin,
        [this, skin] {
            shopUi->UnlockSkinSelect(shopUi->skinSelect);
            engine::Log("GetSkin {}", skin);
        },
        {}, "shop_skin", {{"level", lv}, {"IdSkin_", skin}});
}

void S_PopupManager::Ads_Skin() {
    if (!shopUi) return;
    const std::string lv = S_SavePref::GetIdLvMap();
    const std::string skin = S_ConstName::GetNameSkin(shopUi->idSkinReward, shopUi->CountSkinOld());
    ShowRewarded(
        "get_skin_lv" + lv + "_" + skin,
        [this, skin] {
            // The shop picks the skin itself; the captured name serves the log line.
            shopUi->UnlockSkinPopup();
            engine::Log("GetSkin {}", skin);
        },
        {}, "skin_popup_cappingtime", {{"level", lv}, {"IdSkin_", skin}});
}

// A named skin whose id lies beyond the name table is called by its number.
std::string S_PopupManager::SkinItemName() const {
    // An ordinary skin goes by its number too: data 2 without isSpecial gives "2", while a special
    // 2 gives the third entry of the name table.
    if (isSpecial && data >= 0 && data < static_cast<int>(S_ConstName::SkinName.size()))
        return std::string(S_ConstName::SkinName[static_cast<std::size_t>(data)]);
    return fmt::format("{}", data);
}

void S_PopupManager::Ads_SkinItem() {
    const std::string lv = S_SavePref::GetIdLvMap();
    const std::string skin = SkinItemName();
    ShowRewarded(
        "get_skin_lv" + lv + "_" + skin,
        [this, skin] {
            if (shopUi) shopUi->UnlockSkinItem(data, isSpecial);
            engine::Log("GetSkin {}", skin);
        },
        [this](PopupName) {
            // Runs whichever popup was closed, unlike the shield and jet pack offers.
            if (S_PlayerProcessing* player = Player(PlayerBehaviourBaby)) player->UseBooster();
        },
        "skin_item", {{"level", lv}, {"IdSkin_", skin}});
}

// The menu's map switch runs its own rewarded advertisement for a locked map.
void S_PopupManager::Ads_UnlockMap() {
    const int idMap = data;
    if (S_MenuUiGame* menu = S_GameManager::Instance()->menuManager) menu->ConnectMap(idMap);
    // This offer does not pass through ShowRewarded, so it has to do the closing and clearing
    // itself.
    TurnOffPopup(true);
    popupName = PopupName::none;
    idAds.clear();
}

// --- declines ------------------------------------------------------------------------------

void S_PopupManager::EndPopup() {
    popupName = PopupName::none;
    Click();
}

// Declines without an advertisement. A refused jetPack lets the player go on falling and a refused
// shield starts the delayed death; other popups just close. The player is handled after
// TurnOffPopup has resumed the game.
void S_PopupManager::NoThanks_NotInter() {
    const PopupName closing = popupName;
    TurnOffPopup(true);
    if (S_PlayerProcessing* player = Player(PlayerBehaviourBaby)) {
        if (closing == PopupName::jetPack) player->ContinueFall();
        if (closing == PopupName::shield) player->SetDieDelay();
    }
    EndPopup();
}

// Closes the popup and resumes the game first, then asks for a full-screen advertisement. The rest
// happens in the callback, which also does its work when no advertisement was shown. Until then
// popupName keeps the declined popup's name.
void S_PopupManager::DeclineWithInter(std::string placement, bool respawn) {
    TurnOffPopup(true);
    // raised is the length of history at the decline. If it was 7 and the respawn raises a popup,
    // it is 8 at the comparison and popupName is kept. This relies on history never being trimmed
    // in between.
    auto done = [this, life = std::weak_ptr(lifeToken()), respawn, raised = history.size()](bool shown) {
        if (life.expired()) return;
        if (respawn)
            if (S_PlayerProcessing* player = Player(PlayerBehaviourBaby))
                player->OnSetLatestLocation(-1, true, true, false);
        // A popup raised since the decline (a death right at the respawn offers a revival
        // again) is on screen now: it keeps its name, or nothing could answer it.
        if (history.size() == raised) popupName = PopupName::none;
        // Without an advertisement the audio was not interrupted, so it is left alone.
        if (shown)
            if (S_AudioManagerGame* audio = S_AudioManagerGame::Instance()) audio->ResetAllAudio();
        Click();
    };
    AdManager* ads = AdManager::Ins;
    if (!ads) {
        done(false);
        return;
    }
    ads->ShowFull(std::move(placement), std::move(done));
}

void S_PopupManager::NoThanks() {
    // The text is built before the call, while popupName still holds the declined popup: revival
    // on level "5" gives click_no_Thanks_Popup_revival_lv5.
    DeclineWithInter(fmt::format("click_no_Thanks_Popup_{}_lv{}", NameOf(popupName), S_SavePref::GetIdLvMap()),
                     true);
}

void S_PopupManager::Btn_Continue() {
    // False means no respawn: the player stays in place, here and in the two declines below.
    DeclineWithInter("capping_Time_lv" + S_SavePref::GetIdLvMap(), false);
}

void S_PopupManager::Btn_OffPopupItemBooster() {
    DeclineWithInter("ItemBooster_lv" + S_SavePref::GetIdLvMap(), false);
}

void S_PopupManager::Btn_NoPopupMiniMap() {
    DeclineWithInter("popup_minigame_lv" + S_SavePref::GetIdLvMap(), false);
}

void S_PopupManager::Btn_ClosePopup() {
    // Drops the pending offer as well, so a later "yes" cannot run it.
    idAds.clear();
    TurnOffPopup(true);
    EndPopup();
}

// --- notices -------------------------------------------------------------------------------

void S_PopupManager::ShowRwFail() {
    // A notice still on screen is left to finish; a second routine would fade the same text at the
    // same time.
    if (!NoAds || NoAds->gameObject().activeSelf()) return;
    // The previous fade ended at alpha 0, so the colour has to be restored before showing.
    NoAds->color = engine::Color::White();
    NoAds->gameObject().SetActive(true);
    StartRoutine(Ie_FadeNotice(NoAds));
}

void S_PopupManager::Btn_ShowHint() {
    const int order = S_SavePref::GetIdOrder();
    // Only the listed orders have a hint popup; elsewhere the fading NoHint notice answers the
    // button.
    if (std::find(kHintCheckPoints.begin(), kHintCheckPoints.end(), order) != kHintCheckPoints.end()) {
        ShowPopup(PopupName::hint, false, true);
        return;
    }
    if (!NoHint) return;
    NoHint->color = engine::Color::White();
    NoHint->gameObject().SetActive(true);
    StartRoutine(Ie_FadeNotice(NoHint));
}

// The notice must not be null; both callers test it first. Hiding the object at the end is what
// allows ShowRwFail to show its notice again.
engine::Routine S_PopupManager::Ie_FadeNotice(engine::Text* notice) {
    co_await engine::Wait(kNoticeHoldSeconds);
    float elapsed = 0.0f;
    while (elapsed < kNoticeFadeSeconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // Halfway through the fade alpha is 0.5. The last frame can pass the end, and the floor
        // keeps alpha from going negative.
        notice->color.a = std::max(0.0f, 1.0f - elapsed / kNoticeFadeSeconds);
    }
    notice->gameObject().SetActive(false);
}

// --- rating --------------------------------------------------------------------------------

void S_PopupManager::OnRateStarButtonClick(int numStar) {
    // Keeps the number a valid star index, as it is used on ratePopupStars below.
    numStar = std::clamp(numStar, 0, kStarCount - 1);
    if (numStar <= kLowStars && rateText) rateText->text = kRateThanks;
    // Fills the tapped star and those before it: 2 fills three stars.
    for (int i = 0; i <= numStar; ++i)
        if (engine::Image* star = ratePopupStars[static_cast<std::size_t>(i)]) star->sprite = starSprites[1];
    if (numStar >= kStoreStars) StaticClass::RateApp();
    // Rating overwrites the counter that the "later" button raises by one.
    engine::Prefs::SetInt(kNumShowRate, kRatedShows);
    // The panel stays up until the delay ends, so popupName may have changed by then and
    // ClosePopupAfterRate has to check it.
    Invoke("CloseRate", kRateCloseSeconds, [this] { ClosePopupAfterRate(); });
}

void S_PopupManager::OnRateLaterButtonClick() {
    // A missing counter reads as 0, so the first postponement stores 1.
    engine::Prefs::SetInt(kNumShowRate, engine::Prefs::GetInt(kNumShowRate, 0) + 1);
    TurnOffPopup(true);
    popupName = PopupName::none;
}

// The delayed close leaves alone a popup that opened after the rating.
void S_PopupManager::ClosePopupAfterRate() {
    if (popupName != PopupName::rate) return;
    TurnOffPopup(true);
    popupName = PopupName::none;
}

// --- mini game and hints -------------------------------------------------------------------

void S_PopupManager::SetRunMiniMap(bool status) {
    // The saved flags are written before the scene is loaded again, so they are in place when the
    // new scene starts. Leaving the mini game also lifts the pause, which would otherwise carry
    // over.
    S_SavePref::RunMiniMap(status);
    S_SavePref::SetRunNow(true);
    if (status) {
        S_SavePref::showFirstPopupMiniGame(true);
    } else {
        S_SavePref::RunMainMapAgain(true);
        Pause(false);
    }
    if (S_MenuUiGame* menu = S_GameManager::Instance()->menuManager) menu->LoadSceneAgain();
}

void S_PopupManager::ShowPopupMiniMap() {
    SetRunMiniMap(true);
}

void S_PopupManager::showTurorialMiniGame() {
    SetActive(btnMiniGame, true);
}

void S_PopupManager::TurnButtonHint(bool status) {
    // The flag is inverted: true hides the icons, as after a hint has been earned.
    for (engine::Object* icon : hintIcons) SetActive(icon, !status);
}

// --- helpers -------------------------------------------------------------------------------

void S_PopupManager::Pause(bool pause) {
    // The menu, when there is one, handles the pause, so the time scale is set directly only
    // without it; doing both here could leave the two out of step.
    if (S_MenuUiGame* menu = S_GameManager::Instance()->menuManager) {
        menu->SetPause(pause);
        return;
    }
    engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

void S_PopupManager::Click() {
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Instance()) audio->PlayOneShotInDictionary("popupscreen");
}

int S_PopupManager::CountRaised(PopupName name) const {
    // Counts refused attempts too, so the difference from CountShown is the number that PassesRule
    // turned down. Prompts raised by ShowPopupWatchAds are in neither count.
    return static_cast<int>(std::count_if(history.begin(), history.end(), [name](const Raised& r) { return r.name == name; }));
}

int S_PopupManager::CountShown(PopupName name) const {
    return static_cast<int>(
        std::count_if(history.begin(), history.end(), [name](const Raised& r) { return r.name == name && r.shown; }));
}
