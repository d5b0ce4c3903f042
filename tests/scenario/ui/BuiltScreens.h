#pragma once
// The game fixture with the real screens built on it (menu, HUD, popups, shop, map list,
// settings), and on request the tutorials and the player's own HUD pieces.
#include <string>

#include "Scenes/ui/InterfaceButtons.h"
#include "support/GameFixture.h"

class S_MapSelection;
class S_PlayerSettings;
class S_TuturialUi;

struct BuiltScreensOptions {
    bool tutorial = false;
    // The player's booster, item and health pieces and its slap control join the screens.
    bool playerHud = false;
    // The movement and slap tutorials were done before (a returning player).
    bool tutorialsDone = false;
};

struct BuiltScreens {
    game::GameFixture f;
    InterfaceButtons buttons;
    S_MapSelection* mapList = nullptr;
    S_PlayerSettings* settings = nullptr;
    S_TuturialUi* tutorial = nullptr;

    explicit BuiltScreens(game::GameFixtureOptions options, BuiltScreensOptions built = {});
    // The named button; a test failure when there is none.
    engine::Button* B(const std::string& name) const;
};
