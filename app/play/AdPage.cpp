#include "app/play/AdPage.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "Scripts/UI/S_PlayerSettings.h"
#include "platform/ads/AdMediationStandIn.h"

using engine::Color;
using engine::Vector2;

namespace app {
namespace {

constexpr float kBannerHeight = 120.0f;

// Creates a child with its rectangle set. The labels inside buttons pass anchors (0, 0) and (1, 1)
// with size zero to cover their parent; with both anchors equal, size is the plain width and
// height and position is the offset from that anchor.
engine::Object& Element(engine::Engine& e, engine::Transform* parent, const char* name, Vector2 anchorMin,
                        Vector2 anchorMax, Vector2 size, Vector2 position = Vector2(0.0f)) {
    engine::Object& o = e.CreateObject(name, parent);
    auto* r = o.AddComponent<engine::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return o;
}

engine::Text* Label(engine::Object& o, const char* text, float size) {
    auto* t = o.AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}

// Maps the position's number to a screen anchor where y = 1 is the top. Numbers up to 2 lie at the
// top and those from 6 at the bottom; 3 is kept out of the left column. So 0 gives (0, 1), 3 gives
// (0.5, 0.5) and 8 gives (1, 0). Reordering the enum would move banners.
Vector2 BannerAnchor(platform::BannerPosition p) {
    const int i = static_cast<int>(p);
    const float x = (i % 3 == 0 && i != 3) ? 0.0f : (i % 3 == 2 ? 1.0f : 0.5f);
    const float y = i <= 2 ? 1.0f : (i >= 6 ? 0.0f : 0.5f);
    return Vector2(x, y);
}

}  // namespace

AdPage* AdPage::Create(engine::Engine& e, std::string bannerAdUnitId) {
    engine::Object& root = e.CreateObject("AdCanvas");
    auto* rootRect = root.AddComponent<engine::RectTransform>();
    rootRect->anchorMin = Vector2(0.0f);
    rootRect->anchorMax = Vector2(1.0f);
    rootRect->sizeDelta = Vector2(0.0f);
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    engine::Object::DontDestroyOnLoad(&root);
    auto* self = root.AddComponent<AdPage>();
    self->canvas = canvas;
    // Kept from before the first scaling, so ScaleCanvas gets the same base height each frame
    // instead of one it may already have changed.
    self->baseReferenceHeight_ = canvas->referenceResolution.y;
    self->bannerAdUnitId = std::move(bannerAdUnitId);

    engine::Object& page = Element(e, &root.transform(), "AdPage", Vector2(0.0f), Vector2(1.0f), Vector2(0.0f));
    page.AddComponent<engine::Image>()->color = Color{0.08f, 0.08f, 0.12f, 0.97f};
    self->page = &page;
    engine::Transform* p = &page.transform();
    self->format = Label(Element(e, p, "Format", {0.5f, 0.5f}, {0.5f, 0.5f}, {1600, 140}, {0, 220}), "", 90);
    self->placement = Label(Element(e, p, "Placement", {0.5f, 0.5f}, {0.5f, 0.5f}, {1600, 80}, {0, 100}), "", 44);
    self->countdown = Label(Element(e, p, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {1600, 80}, {0, 0}), "", 52);

    engine::Object& click = Element(e, p, "Click", {0.5f, 0.5f}, {0.5f, 0.5f}, {620, 140}, {0, -200});
    click.AddComponent<engine::Image>()->color = Color{0.2f, 0.65f, 1.0f, 1.0f};
    click.AddComponent<engine::Button>()->AddListener([self] {
        if (auto* ads = self->StandIn()) ads->ClickShowing();
    });
    Label(Element(e, &click.transform(), "Label", {0, 0}, {1, 1}, {0, 0}), "Learn more", 56);

    engine::Object& close = Element(e, p, "Close", {1, 1}, {1, 1}, {120, 120}, {-90, -90});
    close.AddComponent<engine::Image>()->color = Color{0.9f, 0.9f, 0.9f, 1.0f};
    close.AddComponent<engine::Button>()->AddListener([self] {
        if (auto* ads = self->StandIn()) ads->CloseShowing();
    });
    Label(Element(e, &close.transform(), "X", {0, 0}, {1, 1}, {0, 0}), "X", 64)->color = Color::Black();
    page.SetActive(false);

    engine::Object& banner = Element(e, &root.transform(), "Banner", {0.5f, 0.0f}, {0.5f, 0.0f}, {1100, kBannerHeight});
    self->bannerImage = banner.AddComponent<engine::Image>();
    banner.AddComponent<engine::Button>()->AddListener([self] {
        // The id is read through self at the click, so a later change to bannerAdUnitId is
        // followed here as it is in ShowBanner.
        if (auto* ads = self->StandIn()) ads->ClickBanner(self->bannerAdUnitId);
    });
    Label(Element(e, &banner.transform(), "Label", {0, 0}, {1, 1}, {0, 0}), "Advertisement", 44)->color =
        Color{0.1f, 0.1f, 0.1f, 1.0f};
    self->banner = &banner;
    banner.SetActive(false);
    return self;
}

// Null when there is no current mediation or it is of another type; callers then do nothing.
platform::AdMediationStandIn* AdPage::StandIn() const {
    return dynamic_cast<platform::AdMediationStandIn*>(platform::AdMediation::Current());
}

void AdPage::Update() {
    // The page follows the interface size as the game's canvases do.
    S_PlayerSettings::ScaleCanvas(*canvas, baseReferenceHeight_);
    platform::AdMediationStandIn* ads = StandIn();
    if (!ads) return;
    ShowPage(*ads);
    ShowBanner(*ads);
}

void AdPage::ShowPage(platform::AdMediationStandIn& ads) {
    const auto* showing = ads.CurrentShowing();
    // SetActive is called on a change alone, not each frame.
    if (page->activeSelf() != (showing != nullptr)) page->SetActive(showing != nullptr);
    if (!showing) return;
    format->text = std::string("Advertisement: ") + std::string(platform::AdFormatLabel(showing->format));
    placement->text = showing->adUnitId;
    // Time left on the unscaled clock, so a changed time scale does not stretch the countdown.
    // Started at 10 with length 5, at 12.3 there are 2.7 seconds left.
    const double left = showing->startedAt + showing->length - engine().time().unscaledTime;
    // Rounding up shows 2.7 as 3 and keeps "1 s" until the time is really over; the clamp holds an
    // overdue advertisement at 0, which selects the closing text.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, left)));
    countdown->text = seconds > 0 ? (showing->format == platform::AdFormat::Rewarded ? "Reward in " : "Ends in ") +
                                       std::to_string(seconds) + " s"
                                 : "You may close it now";
}

void AdPage::ShowBanner(platform::AdMediationStandIn& ads) {
    const auto* state = ads.Banner(bannerAdUnitId);
    // A banner that is unknown, hidden or not loaded stays off, and so does one behind a
    // full-screen advertisement: it is a later sibling of the page under the same canvas.
    const bool visible = state && state->visible && state->loaded && !ads.CurrentShowing();
    if (banner->activeSelf() != visible) banner->SetActive(visible);
    if (!visible) return;
    auto* rect = banner->GetComponent<engine::RectTransform>();
    const Vector2 anchor = BannerAnchor(state->position);
    // Using the anchor as pivot too keeps the banner inside the screen: at (1, 0) its own bottom
    // right corner sits on the screen's, and it extends left and up from there.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    const platform::AdColor c = state->background;
    // A background with zero alpha would leave the dark label without a backing, so near-white
    // replaces it; a partly transparent colour is used as given.
    bannerImage->color = c.a > 0.0f ? Color{c.r, c.g, c.b, c.a} : Color{0.95f, 0.95f, 0.95f, 1.0f};
}

}  // namespace app
