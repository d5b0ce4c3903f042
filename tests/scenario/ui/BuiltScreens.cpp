/*
 * Puts the real menu and popup screens on top of the game fixture. The interface components are
 * added to an inactive holder, handed to the screen builders, and switched on only when everything
 * is wired.
 */
#include "scenario/ui/BuiltScreens.h"

#include <gtest/gtest.h>

#include "Scenes/ui/MenuScreens.h"
#include "Scenes/ui/PopupScreens.h"
#include "Scripts/Menu/S_MapSelection.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_PlayerSettings.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/core/Object.h"
#include "support/PopupHand.h"

BuiltScreens::BuiltScreens(game::GameFixtureOptions options, BuiltScreensOptions built) : f(options) {
    // Popups stay open until a test taps one of their buttons.
    f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
    f.engine.BeginBatch();
    engine::Object& holder = f.engine.CreateObject("InterfaceParts");
    holder.SetActive(false);
    mapList = holder.AddComponent<S_MapSelection>();
    settings = holder.AddComponent<S_PlayerSettings>();
    if (built.tutorial) tutorial = holder.AddComponent<S_TuturialUi>();
    MenuScreenParts parts;
    parts.hub = f.hub;
    parts.menu = f.menu;
    parts.popups = f.popups;
    parts.shop = f.shop;
    parts.mapList = mapList;
    parts.settings = settings;
    parts.caption = f.pathUi;
    parts.tutorial = tutorial;
    if (built.playerHud) parts.player = &f.player;
    MenuScreens::Build(f.engine, parts, buttons);
    PopupScreens::Build(f.engine, *f.popups, buttons);
    f.engine.EndBatch();
    // The flags are stored before the holder is switched on, so the tutorial finds them set when
    // it becomes active.
    if (built.tutorialsDone) {
        S_SavePref::SetTutorial(1);
        S_SavePref::ShowTutorialSlap(true);
    }
    holder.SetActive(true);
}

// Uses EXPECT because the function returns a value: a missing button is reported by name, and null
// still goes back to the caller.
engine::Button* BuiltScreens::B(const std::string& name) const {
    engine::Button* b = buttons.Find(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}
