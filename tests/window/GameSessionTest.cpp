#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Scripts/ClockCounter/P_ClockCounter.h"
#include "Scripts/Gameplay/Items/S_ItemBooster.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PlayerSettings.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "app/play/PlaySession.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteLooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "support/TempDirectory.h"
#include "window/WindowTestSupport.h"

using engine::SpriteLooks;

namespace window_test {
namespace {

// The game's scenes booted once for the suite (a boot costs seconds under the sanitizers
// and the software renderer); each test reads the running game, and puts back what it
// changes.
class GameSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch = std::make_unique<TempDirectory>();
        session = std::make_unique<app::PlaySession>(GameOptions(scratch->Path()));
        std::string error;
        if (!session->Open(error) || !UntilGameScene(*session, 1200)) {
            session.reset();
            return;
        }
        // A first start: the HUD's other controls show once the player has moved as the
        // tutorial's first hint asks.
        FramesUntil([] {
            if (S_TuturialUi* tutorial = S_TuturialUi::Ins) tutorial->TurnOffUiMove();
            return session->engine().Find("hud.home") != nullptr;
        }, 900);
    }
    static void TearDownTestSuite() {
        session.reset();
        scratch.reset();
    }
    void SetUp() override {
        ASSERT_NE(session, nullptr) << "the game did not boot";
        // Every test reads a run in progress: its HUD shows.
        ASSERT_TRUE(FramesUntil([] { return session->engine().Find("hud.home") != nullptr; }, 900));
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) session->Step(1.0f / 60.0f);
    }
    template <class P>
    static bool FramesUntil(P predicate, int budget) {
        for (int i = 0; i < budget && !predicate(); ++i) session->Step(1.0f / 60.0f);
        return predicate();
    }

    static inline std::unique_ptr<TempDirectory> scratch;
    static inline std::unique_ptr<app::PlaySession> session;
};

// Every picture the game's scenes name, shown or not, and the pictures its components
// switch to, has a look of its own rather than the plain panel.
TEST_F(GameSessionTest, EverySpriteTheGameNamesHasALook) {
    std::set<std::string> names;
    for (const auto& o : session->engine().objects()) {
        if (const auto* image = o->GetComponent<engine::Image>()) names.insert(image->sprite);
        if (const auto* menu = o->GetComponent<S_MenuUiGame>()) {
            names.insert(menu->listSpriteSFX.begin(), menu->listSpriteSFX.end());
            names.insert(menu->listSpriteOnOffs.begin(), menu->listSpriteOnOffs.end());
            names.insert(menu->listSpriteTransforms.begin(), menu->listSpriteTransforms.end());
        }
        if (const auto* popups = o->GetComponent<S_PopupManager>()) {
            names.insert(popups->starSprites.begin(), popups->starSprites.end());
            names.insert(popups->spriteHints.begin(), popups->spriteHints.end());
            names.insert(popups->spriteMap.begin(), popups->spriteMap.end());
        }
        if (const auto* clock = o->GetComponent<P_ClockCounter>())
            names.insert(clock->listTimeSprites.begin(), clock->listTimeSprites.end());
        if (auto* shop = o->GetComponent<S_ShopProcess>())
            for (int id = 0; id < shop->CatalogueSize(); ++id) names.insert(shop->GetUiSkin(id));
    }
    names.erase("");
    EXPECT_GT(names.size(), 40u);
    for (const std::string& name : names) EXPECT_TRUE(SpriteLooks::Named(name)) << name << " has no look";
}

TEST_F(GameSessionTest, TheInterfaceSizeScalesEveryCanvasAndTheHighContrastSettingReachesTheRenderer) {
    Frames(2);
    auto* settings = session->engine().FindObjectOfType<S_PlayerSettings>();
    ASSERT_NE(settings, nullptr);
    std::vector<std::pair<const engine::Canvas*, float>> canvases;
    for (const auto& o : session->engine().objects())
        if (const auto* c = o->GetComponent<engine::Canvas>())
            canvases.emplace_back(c, c->scaleFactor());
    ASSERT_GE(canvases.size(), 6u) << "the HUD, menu, popup, tutorial, loading and advertisement canvases";
    settings->SetUiScale(1.5f);
    Frames(1);
    for (const auto& [canvas, before] : canvases)
        EXPECT_NEAR(canvas->scaleFactor(), before * 1.5f, 1e-3f) << canvas->gameObject().name;

    EXPECT_FALSE(session->renderer().options.highContrastHud);
    settings->SetHighContrast(true);
    Frames(1);
    EXPECT_TRUE(session->renderer().options.highContrastHud);
    // As it was, for the suite's next test.
    settings->SetHighContrast(false);
    settings->SetUiScale(S_PlayerSettings::kDefaultUiScale);
    Frames(1);
}

// Racers carry their names over their heads, checkpoints their numbers, stands what they
// give, and the renderer draws some of them in the first view of the tower.
TEST_F(GameSessionTest, TheGamesRacersCheckpointsAndStandsCarryLabelsInTheWorld) {
    Frames(30);
    int names = 0, numbers = 0, stands = 0;
    for (const auto& o : session->engine().objects()) {
        if (const auto* order = o->GetComponent<S_SetOrder>(); order && order->nameWorld) {
            ++names;
            EXPECT_EQ(order->nameWorld->text, order->nameAI);
        }
        if (const auto* marker = o->GetComponent<S_PointCheckOrder>())
            for (const engine::Transform* child : o->transform().children())
                if (const auto* t = child->gameObject().GetComponent<engine::Text>())
                    numbers += t->text == std::to_string(marker->order) ? 1 : 0;
        if (o->GetComponent<S_ItemBooster>()) ++stands;
    }
    EXPECT_GT(names, 0);
    EXPECT_GE(numbers, 40) << "tower 1's checkpoints";
    EXPECT_GT(stands, 0);
    EXPECT_GT(session->renderer().stats().worldLabels, 0);
}

// Every control a person presses in a run is whole: none lies over another (a control
// over its own parts, a fill on its button say, is one control).
TEST_F(GameSessionTest, NoControlOfTheRunOverlapsAnother) {
    // The run is on once its HUD shows.
    ASSERT_TRUE(FramesUntil([&] { return session->engine().Find("hud.home") != nullptr; }, 900));
    Frames(2);
    struct Control {
        const engine::Object* object;
        engine::ScreenRect rect;
    };
    // The carried items' icons and the health bar are not pressed, but none may hide one.
    S_PlayReferences* carried = S_PlayReferences::FindInstance();
    ASSERT_NE(carried, nullptr);
    std::set<engine::Object*> shown(carried->listPlayerItems.begin(), carried->listPlayerItems.end());
    shown.insert(carried->hpPlayer);
    for (engine::Object* o : shown) o->SetActive(true);
    Frames(1);
    std::vector<Control> controls;
    for (const auto& o : session->engine().objects()) {
        if (!o->activeInHierarchy() || o->name == "Banner") continue;
        if (!o->GetComponent<engine::Button>() && !shown.count(o.get())) continue;
        if (const auto* r = o->GetComponent<engine::RectTransform>(); r && r->screenRect().size().x < 320.0f)
            controls.push_back({o.get(), r->screenRect()});
    }
    for (engine::Object* o : shown) o->SetActive(false);
    ASSERT_GE(controls.size(), 6u + shown.size());
    auto over = [](const engine::ScreenRect& a, const engine::ScreenRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(over(controls[i].rect, controls[j].rect))
                << controls[i].object->name << " lies over " << controls[j].object->name;
}

}  // namespace
}  // namespace window_test
