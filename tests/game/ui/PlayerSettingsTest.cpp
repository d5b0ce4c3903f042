/*
 * Checks that the player's settings reach the joystick, the canvas and the side widgets, and that
 * a stored value out of range is limited when read. One small canvas with a pad is built by hand,
 * the untouched defaults are checked after a frame, and then each setter is called and its effect
 * read from the widgets.
 */
#include <gtest/gtest.h>

#include "Scripts/UI/S_PlayerSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

TEST(PlayerSettings, DefaultsLeaveTheGameAsItIsStoredValuesApplyAndSurviveAndOutOfRangeIsClamped) {
    engine::testing::TestWorld world;
    auto& e = world.engine();
    e.BeginBatch();
    engine::Object& canvasObject = world.Create("Canvas");
    auto* canvas = canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::RectTransform>();
    engine::Object& padObject = world.Create("Pad", &canvasObject.transform());
    auto* padRect = padObject.AddComponent<engine::RectTransform>();
    // Anchor, pivot and position put the pad 200 units in from the left edge, which gives the
    // left-handed layout something to mirror.
    padRect->anchorMin = padRect->anchorMax = {0.0f, 0.0f};
    padRect->pivot = {0.0f, 0.0f};
    padRect->anchoredPosition = {200.0f, 200.0f};
    auto* pad = padObject.AddComponent<engine::Joystick>();
    auto* settings = world.Create("Settings").AddComponent<S_PlayerSettings>();
    settings->pad = pad;
    settings->canvases = {canvas};
    settings->sideWidgets = {padRect};
    e.EndBatch();
    world.Frames(1);
    EXPECT_EQ(pad->deadZone, 0.0f);
    EXPECT_EQ(canvas->referenceResolution.y, 1080.0f);
    EXPECT_EQ(padRect->anchorMin.x, 0.0f);

    settings->SetDeadZone(0.2f);
    settings->SetUiScale(1.2f);
    settings->SetLeftHanded(true);
    EXPECT_FLOAT_EQ(pad->deadZone, 0.2f);
    // The reference height is divided by the scale: 1080 / 1.2 = 900. A smaller reference makes
    // the widgets larger. The tolerance covers float rounding.
    EXPECT_NEAR(canvas->referenceResolution.y, 900.0f, 1e-2f);
    EXPECT_EQ(padRect->anchorMin.x, 1.0f) << "the pad moves to the right side";
    // Mirroring moves the anchor from 0 to 1 and negates the offset, so the pad keeps its distance
    // of 200 from the other edge.
    EXPECT_EQ(padRect->anchoredPosition.x, -200.0f);
    settings->SetLeftHanded(true);
    EXPECT_EQ(padRect->anchoredPosition.x, -200.0f) << "applying twice does not swap back";
    EXPECT_FLOAT_EQ(S_PlayerSettings::DeadZone(), 0.2f);

    // Written straight to the preferences, past any setter, so the limit has to be applied when
    // the value is read.
    engine::Prefs::SetFloat(S_PlayerSettings::kSensitivityKey, 40.0f);
    EXPECT_EQ(S_PlayerSettings::Sensitivity(), S_PlayerSettings::kMaxSensitivity);
}
