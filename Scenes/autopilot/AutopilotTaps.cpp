/*
 * Picks the one button that answers what is on screen now, without pressing it. Due asks the
 * popups first, then the tutorials, then the panels, and each source passes its button name
 * through Shown, so a control that is missing, hidden or not interactable is never offered.
 * Nothing is remembered between calls: the answer follows from the screens and the two flags
 * alone.
 */
#include "Scenes/autopilot/AutopilotTaps.h"

#include "Scenes/ui/InterfaceButtons.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AdMediationStandIn.h"

namespace {

bool Showing(const engine::Object* o) {
    return o && o->activeInHierarchy();
}

}  // namespace

// The prompt is tested first because it stands in front of the offer: with a prompt, popup has no
// say and the watchAds pair answers. Without one, jetPack with accept set gives
// "popup.jetPack.yes".
std::string_view AutopilotTaps::ButtonFor(PopupName popup, bool prompt, bool accept) {
    if (prompt) return accept ? "popup.watchAds.yes" : "popup.watchAds.no";
    switch (popup) {
        case PopupName::revival: return accept ? "popup.revival.yes" : "popup.revival.no";
        case PopupName::capping_time: return accept ? "popup.capping_time.yes" : "popup.capping_time.no";
        case PopupName::jetPack: return accept ? "popup.jetPack.yes" : "popup.jetPack.no";
        case PopupName::shield: return accept ? "popup.shield.yes" : "popup.shield.no";
        case PopupName::hint: return accept ? "popup.hint.yes" : "popup.hint.close";
        case PopupName::hinted: return "popup.hinted.close";
        case PopupName::shieldItem: return accept ? "popup.shieldItem.yes" : "popup.shieldItem.no";
        case PopupName::jetpackItem: return accept ? "popup.jetpackItem.yes" : "popup.jetpackItem.no";
        case PopupName::skinItem: return accept ? "popup.skinItem.yes" : "popup.skinItem.no";
        // Another map would end the climb: the offer is closed either way.
        case PopupName::unlockMap: return "popup.unlockMap.close";
        // Closed whatever accept says, as booster is below.
        case PopupName::rate: return "popup.rate.later";
        case PopupName::booster: return "popup.booster.close";
        default: return {};
    }
}

engine::Vector2 AutopilotTaps::PointOf(const engine::Button& button) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    return rect ? rect->screenRect().center() : engine::Vector2(0.0f);
}

bool AutopilotTaps::Covered() {
    // The cast gives null when there is no mediation or it is of another type, and both count as
    // not covered.
    const auto* ads = dynamic_cast<const platform::AdMediationStandIn*>(platform::AdMediation::Current());
    return ads && ads->CurrentShowing();
}

// A popup whose button cannot be pressed yet gives null and does not hold back the tutorials or
// panels.
const engine::Button* AutopilotTaps::Due() const {
    if (const engine::Button* b = DuePopup()) return b;
    if (const engine::Button* b = DueTutorial()) return b;
    return DuePanel();
}

const engine::Button* AutopilotTaps::Shown(std::string_view name) const {
    const engine::Button* b = buttons_.Find(name);
    return b && b->interactable && Showing(&b->gameObject()) ? b : nullptr;
}

const engine::Button* AutopilotTaps::DuePopup() const {
    const S_PopupManager* popups = S_PopupManager::Ins;
    if (!popups || popups->popupName == PopupName::none) return nullptr;
    // A non-empty idAds marks the prompt as open over the popup.
    const bool prompt = !popups->idAds.empty();
    const std::string_view name = ButtonFor(popups->popupName, prompt, acceptOffers);
    if (name.empty()) return nullptr;
    // The capping-time popup hides its skin button once every skin is owned.
    if (const engine::Button* b = Shown(name)) return b;
    // With accepting on and "popup.capping_time.yes" hidden, this tries "popup.capping_time.no". A
    // prompt has no such fallback: the answer stays null until its own button can be pressed.
    return prompt ? nullptr : Shown(ButtonFor(popups->popupName, false, false));
}

// The slap and transform tutorials stop the game until the player does what they show.
const engine::Button* AutopilotTaps::DueTutorial() const {
    const S_TuturialUi* tutorial = S_TuturialUi::Ins;
    if (!tutorial) return nullptr;
    if (Showing(tutorial->tutorialSlap)) return Shown("hud.slap");
    if (tutorial->isTransformShowing) return Shown("hud.transform");
    return nullptr;
}

const engine::Button* AutopilotTaps::DuePanel() const {
    const S_GameManager* hub = S_GameManager::FindInstance();
    if (!hub) return nullptr;
    // While this panel shows it decides alone: if its button is not ready the result is null, and
    // the win screen is not looked at.
    if (Showing(hub->adMenu)) return Shown(acceptOffers ? "revival.yes" : "revival.no");
    if (pressNext && Showing(hub->winScreen)) return Shown("win.next");
    return nullptr;
}
