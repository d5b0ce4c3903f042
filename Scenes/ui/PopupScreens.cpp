/*
 * Fills a popup canvas with one panel per popup and leaves the popup manager holding pointers to
 * the widgets it changes later. Build prepares a Builder, runs the three group functions with it,
 * then hides the panels and the background. Panels go into the manager's list under their
 * PopupName, and buttons go into the shared registry, where two of them are looked up again
 * straight after being added. The button callbacks hold the manager by reference, so it has to
 * outlive them.
 */
#include "Scenes/ui/PopupScreens.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Scenes/ui/InterfaceButtons.h"
#include "Scenes/ui/UiKit.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace {

using engine::Vector2;

// Offsets run from the panel's centre, so its edges lie at x = ±450 and y = ±320. The two buttons
// span x from -360 to -40 and from 40 to 360, and their lower edge is at -275, inside the panel.
constexpr Vector2 kPanelSize{900.0f, 640.0f};
constexpr Vector2 kButtonSize{320.0f, 110.0f};
constexpr Vector2 kYes{-200.0f, -220.0f};
constexpr Vector2 kNo{200.0f, -220.0f};
constexpr Vector2 kTitle{0.0f, 230.0f};
constexpr Vector2 kTitleSize{800.0f, 90.0f};
constexpr Vector2 kPicture{0.0f, 20.0f};
constexpr Vector2 kPictureSize{300.0f, 300.0f};
// With half its height, 40, the notice reaches up to -340, which is 20 below the panel's lower
// edge at -320, so the two don't overlap.
constexpr Vector2 kNotice{0.0f, -380.0f};
constexpr Vector2 kNoticeSize{900.0f, 80.0f};
constexpr float kStarGap = 130.0f;
constexpr Vector2 kStarSize{110.0f, 110.0f};

// What the group functions share. rootTransform starts null and Panel dereferences it, so it must
// be set before the first panel is made.
struct Builder {
    engine::Engine& engine;
    S_PopupManager& popups;
    InterfaceButtons& buttons;

    // The enum value is the slot in listPopups, so a second panel with the same name would replace
    // the first one's pointer. An empty title makes no label, which lets a caller add its own and
    // keep a pointer to it.
    engine::Object& Panel(PopupName name, const std::string& label, const std::string& title) {
        auto& panel = UiKit::Picture(engine, "Popup_" + label, *rootTransform, "popup_panel", {0.0f, 0.0f}, kPanelSize);
        // UiKit::Picture turns hits off, so they have to be turned on again here.
        panel.raycastTarget = true;  // the panel takes taps that miss its buttons
        popups.listPopups[static_cast<std::size_t>(name)] = &panel.gameObject();
        if (!title.empty()) UiKit::Label(engine, "Title", panel.transform(), title, kTitle, kTitleSize);
        return panel.gameObject();
    }
    // `name` is both the object's name and the end of the registry key: "revival.yes" is listed as
    // "popup.revival.yes".
    void Tap(engine::Object& panel, const std::string& name, const std::string& caption, Vector2 at,
             std::function<void()> onClick) {
        engine::Button& b = UiKit::Button(engine, name, panel.transform(), caption, at, kButtonSize, std::move(onClick));
        buttons.Add("popup." + name, &b);
    }
    engine::Transform* rootTransform = nullptr;
};

// The refusing buttons call different operations: NoThanks for the revival, NoThanks_NotInter for
// the jet pack and shield, Btn_Continue for the skin. Keep them apart when editing.
void BuildOffers(Builder& b, S_PopupManager& p) {
    engine::Object& revival = b.Panel(PopupName::revival, "revival", "Skip this checkpoint?");
    b.Tap(revival, "revival.yes", "Skip", kYes, [&p] { p.Revival(); });
    b.Tap(revival, "revival.no", "No thanks", kNo, [&p] { p.NoThanks(); });

    engine::Object& capping = b.Panel(PopupName::capping_time, "capping_time", "");
    p.textSkinUnlock = &UiKit::Label(b.engine, "SkinCaption", capping.transform(), "Get 1 skin?", kTitle, kTitleSize);
    p.skinUi = &UiKit::Picture(b.engine, "SkinPicture", capping.transform(), "", kPicture, kPictureSize);
    b.Tap(capping, "capping_time.yes", "Get skin", kYes, [&p] { p.Rw_Skin(false); });
    // Find's result is used unchecked, which holds because Tap has just added this key. Renaming
    // the button means changing both strings.
    p.btnRewardSkin = &b.buttons.Find("popup.capping_time.yes")->gameObject();
    b.Tap(capping, "capping_time.no", "Continue", kNo, [&p] { p.Btn_Continue(); });

    engine::Object& jet = b.Panel(PopupName::jetPack, "jetPack", "Take a jet pack?");
    b.Tap(jet, "jetPack.yes", "Jet pack", kYes, [&p] { p.Rw_Booster(false); });
    b.Tap(jet, "jetPack.no", "No thanks", kNo, [&p] { p.NoThanks_NotInter(); });
    engine::Object& shield = b.Panel(PopupName::shield, "shield", "Take a shield?");
    b.Tap(shield, "shield.yes", "Shield", kYes, [&p] { p.Rw_Shield(false); });
    b.Tap(shield, "shield.no", "No thanks", kNo, [&p] { p.NoThanks_NotInter(); });

    engine::Object& hint = b.Panel(PopupName::hint, "hint", "See a hint?");
    b.Tap(hint, "hint.yes", "Hint", kYes, [&p] { p.Rw_hint(); });
    b.Tap(hint, "hint.close", "Close", kNo, [&p] { p.Btn_ClosePopup(); });
    engine::Object& hinted = b.Panel(PopupName::hinted, "hinted", "");
    p.uiHint = &UiKit::Picture(b.engine, "HintPicture", hinted.transform(), "", kPicture, kPictureSize);
    b.Tap(hinted, "hinted.close", "Close", kNo, [&p] { p.Btn_ClosePopup(); });

    const std::pair<PopupName, const char*> items[] = {{PopupName::shieldItem, "shieldItem"},
                                                       {PopupName::jetpackItem, "jetpackItem"},
                                                       {PopupName::skinItem, "skinItem"}};
    for (const auto& [name, label] : items) {
        engine::Object& item = b.Panel(name, label, "");
        // The callback outlives `items`, and `name` refers into that array, so the callback
        // captures this copy by value.
        const PopupName which = name;
        b.Tap(item, std::string(label) + ".yes", "Take it", kYes, [&p, which] {
            if (which == PopupName::shieldItem) p.Rw_Shield(false);
            if (which == PopupName::jetpackItem) p.Rw_Booster(false);
            if (which == PopupName::skinItem) p.Rw_SkinItem(false);
        });
        b.Tap(item, std::string(label) + ".no", "No thanks", kNo, [&p] { p.Btn_OffPopupItemBooster(); });
        if (name == PopupName::skinItem)
            p.skinItemUi = &UiKit::Picture(b.engine, "SkinItemPicture", item.transform(), "", kPicture, kPictureSize);
    }

    engine::Object& unlock = b.Panel(PopupName::unlockMap, "unlockMap", "");
    p.nameMap = &UiKit::Label(b.engine, "MapName", unlock.transform(), "", kTitle, kTitleSize);
    p.avatarMap = &UiKit::Picture(b.engine, "MapPicture", unlock.transform(), "", kPicture, kPictureSize);
    b.Tap(unlock, "unlockMap.yes", "Unlock", kYes, [&p] { p.Rw_UnlockMap(false); });
    // The badge is a child of the button and moves with it. Centred at (140, 40) on a 320 x 110
    // button, it sticks out 10 to the right and 15 above. Being a Picture, it takes no hits
    // itself.
    p.iconAdsMap = &UiKit::Picture(b.engine, "AdsBadge", b.buttons.Find("popup.unlockMap.yes")->transform(), "ads_badge",
                                   {140.0f, 40.0f}, {60.0f, 60.0f})
                        .gameObject();
    b.Tap(unlock, "unlockMap.close", "Close", kNo, [&p] { p.Btn_ClosePopup(); });
}

void BuildRate(Builder& b, S_PopupManager& p) {
    engine::Object& rate = b.Panel(PopupName::rate, "rate", "");
    p.rateText = &UiKit::Label(b.engine, "RateText", rate.transform(), "", kTitle, kTitleSize);
    for (int i = 0; i < S_PopupManager::kStarCount; ++i) {
        // Subtracting 2 centres a row of five: index 0 lands at x = -260, index 2 at 0 and index 4
        // at 260. Another star count needs another offset.
        const Vector2 at{(static_cast<float>(i) - 2.0f) * kStarGap, 40.0f};
        engine::Button& star = UiKit::Button(b.engine, "Star" + std::to_string(i), rate.transform(), "", at, kStarSize,
                                             [&p, i] { p.OnRateStarButtonClick(i); });
        // Registry keys count from 1 while the callback and ratePopupStars count from 0, so
        // "popup.rate.star1" reports index 0.
        b.buttons.Add("popup.rate.star" + std::to_string(i + 1), &star);
        p.ratePopupStars[static_cast<std::size_t>(i)] = star.gameObject().GetComponent<engine::Image>();
    }
    b.Tap(rate, "rate.later", "Later", kNo, [&p] { p.OnRateLaterButtonClick(); });

    engine::Object& booster = b.Panel(PopupName::booster, "booster", "");
    b.Tap(booster, "booster.close", "Close", kNo, [&p] { p.Btn_ClosePopup(); });
}

void BuildPrompt(Builder& b, S_PopupManager& p) {
    engine::Object& prompt = b.Panel(PopupName::watchAds, "watchAds", "");
    p.title = &UiKit::Label(b.engine, "Question", prompt.transform(), "", kTitle, kTitleSize);
    b.Tap(prompt, "watchAds.yes", "Yes", kYes, [&p] { p.Btn_YesShowRw(); });
    b.Tap(prompt, "watchAds.no", "No", kNo, [&p] { p.Btn_NoShowRw(); });
    // The notices hang on the canvas root, not on the prompt, so hiding a panel does not hide
    // them. They are also outside listPopups, so Build's closing loop misses them and they are
    // switched off here.
    p.NoAds = &UiKit::Label(b.engine, "NoAds", *b.rootTransform, "No advertisement is ready, try again later",
                            kNotice, kNoticeSize);
    p.NoHint = &UiKit::Label(b.engine, "NoHint", *b.rootTransform, "No hint at this checkpoint", kNotice, kNoticeSize);
    p.NoAds->gameObject().SetActive(false);
    p.NoHint->gameObject().SetActive(false);
}

}  // namespace

engine::Object& PopupScreens::Build(engine::Engine& engine, S_PopupManager& popups, InterfaceButtons& buttons) {
    engine::Object& canvas = UiKit::Canvas(engine, "PopupCanvas", kSortingOrder);
    // The dimming background takes every tap around a popup.
    engine::Object& bg = UiKit::Stretch(engine, "PopupBackground", canvas.transform(), "dim");
    popups.bgImg = &bg;
    Builder b{engine, popups, buttons};
    b.rootTransform = &canvas.transform();
    BuildOffers(b, popups);
    BuildRate(b, popups);
    BuildPrompt(b, popups);
    // Slots that no group function filled may be null, hence the test.
    for (engine::Object* panel : popups.listPopups)
        if (panel) panel->SetActive(false);
    bg.SetActive(false);
    return canvas;
}
