#pragma once
// The game's modal popups: whether a raised popup may show, what it displays, and what
// each of its buttons does. Every offer trades a rewarded advertisement for a grant;
// the confirmation prompt may stand in front of it. One instance lives in the game
// scene and registers itself in Ins.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Scripts/UI/PopupName.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
class S_BoosterPlayer;
class S_MapManager;
class S_PlayerProcessing;
class S_ShopProcess;

class S_PopupManager : public engine::Component {
public:
    static S_PopupManager* Ins;
    static constexpr int kPopupCount = 13;
    static constexpr int kStarCount = 5;
    // Remote entries read at start.
    static constexpr int kPromptEntry = 2;
    static constexpr int kBoosterGapEntry = 4;
    static constexpr int kRewardMapEntry = 14;
    static constexpr float kNoticeHoldSeconds = 2.0f;
    static constexpr float kNoticeFadeSeconds = 1.0f;
    static constexpr float kRateCloseSeconds = 0.5f;
    static constexpr int kRatedShows = 3;
    static constexpr float kNeverShownBooster = -100.0f;
    // The hint offer opens only at these checkpoint orders.
    static constexpr std::array<int, 6> kHintCheckPoints{1, 3, 7, 12, 16, 21};

    // --- scene references ---
    std::array<engine::Object*, kPopupCount> listPopups{};
    S_PlayerProcessing* PlayerBehaviourBaby = nullptr;
    engine::Object* bgImg = nullptr;
    S_BoosterPlayer* boosterPlayer = nullptr;
    engine::Text* NoAds = nullptr;
    engine::Text* NoHint = nullptr;
    engine::Text* title = nullptr;
    S_MapManager* mapManager = nullptr;
    S_ShopProcess* shopUi = nullptr;
    std::array<engine::Image*, kStarCount> ratePopupStars{};
    std::array<std::string, 2> starSprites{"star_empty", "star_full"};
    engine::Text* rateText = nullptr;
    engine::Object* btnMiniGame = nullptr;
    engine::Text* textSkinUnlock = nullptr;
    engine::Object* btnRewardSkin = nullptr;
    engine::Image* skinUi = nullptr;
    std::vector<engine::Object*> hintIcons;
    engine::Image* uiHint = nullptr;
    std::vector<std::string> spriteHints;
    engine::Image* skinItemUi = nullptr;
    std::vector<std::string> spriteMap;
    engine::Image* avatarMap = nullptr;
    engine::Text* nameMap = nullptr;
    engine::Object* iconAdsMap = nullptr;
    std::vector<std::string> listNameMap{"Gust Tower", "Marble Tower", "Vaulting Realm", "Lantern Tower",
                                         "Copper Tower"};

    // --- state ---
    bool isRewardMap = true;
    // The popup whose buttons are live.
    PopupName popupName = PopupName::none;
    bool isShowPopupWatch = true;
    bool isRevice = false;
    bool isOffAds = true;
    std::string idAds;
    float timeShowPopupBooster = 60.0f;
    float timeCurrentShowBooster = kNeverShownBooster;
    // Skin id of the skin-item popup, or map index of the unlock-map popup; -1 when unset.
    int data = -1;
    bool isSpecial = false;
    std::unordered_map<std::string, std::function<void()>> actionAds;

    // Every popup raised this scene and whether it showed (the autopilot's report reads it).
    struct Raised {
        PopupName name = PopupName::none;
        bool shown = false;
        bool isPauseGame = false;
        bool isShowBG = false;
        std::vector<int> ob;
    };
    std::vector<Raised> history;
    int CountRaised(PopupName name) const;
    // The popup's name as placements and reports write it ("revival", "jetPack", ...).
    static const char* NameOf(PopupName name);
    int CountShown(PopupName name) const;

    // --- showing ---
    bool ShowPopup(PopupName name, bool isPauseGame, bool isShowBG, std::vector<int> ob = {});
    void ShowPopupHint(PopupName name, bool isPauseGame, int idHint);
    void ShowPopupWatchAds(std::string_view nameAds);
    void TurnOffPopup(bool setPause);
    void Btn_YesShowRw();
    void Btn_NoShowRw();

    // --- offers ---
    void Rw_hint();
    void Rw_Shield(bool isRevice);
    void Rw_Continue();
    void Rw_Booster(bool isRevice);
    void Rw_LowGravity(bool isRevice);
    void Rw_DoubleJump(bool isRevice);
    void Rw_UnThisSkin();
    void Rw_Skin(bool isRevice);
    void Rw_SkinItem(bool isRevice);
    void Rw_UnlockMap(bool isRevice);
    void Revival();
    void MiniMap();

    // --- declines ---
    void NoThanks();
    void NoThanks_NotInter();
    void Btn_Continue();
    void Btn_OffPopupItemBooster();
    void Btn_NoPopupMiniMap();
    // The hint and unlock-map popups' close button: leaves without an offer.
    void Btn_ClosePopup();

    // --- notices, rating, mini game, hints ---
    void ShowRwFail();
    void OnRateStarButtonClick(int numStar);
    void OnRateLaterButtonClick();
    void SetRunMiniMap(bool status);
    void ShowPopupMiniMap();
    void showTurorialMiniGame();
    void TurnButtonHint(bool status);
    void Btn_ShowHint();

    // The unlock-map popup's map, for callers that choose a map before the offer.
    void SetUnlockMap(int idMap);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool PassesRule(PopupName name, const std::vector<int>& ob);
    bool BoosterGapOpen() const;
    bool WithinBoosterGap() const;
    void HidePanels();
    void Entry(const char* text, bool sound);
    void ShowRewarded(std::string placement, std::function<void()> grant, std::function<void(PopupName)> afterClose,
                      std::string event, std::vector<std::pair<std::string, std::string>> parameters);
    void DeclineWithInter(std::string placement, bool respawn);
    void EndPopup();
    void GrantRevival();
    void ClosePopupAfterRate();

    void Ads_Shield();
    void ads_Booster();
    void Ads_Revival();
    void Ads_Continue();
    void Ads_Skin();
    void Ads_UnlockMap();
    void ads_LowGravity();
    void ads_DoubleJump();
    void Ads_MiniMap() {}
    void Ads_Hint();
    void Ads_UnlockThisSkin();
    void Ads_SkinItem();

    void Pause(bool pause);
    void Click();
    std::string SkinItemName() const;
    engine::Routine Ie_FadeNotice(engine::Text* notice);
    // Which popup `data` belongs to.
    PopupName dataFor_ = PopupName::none;
};
