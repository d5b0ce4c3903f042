#pragma once
// Builds the menu and in-game screens on engine/ui and wires them to the menu, the hub,
// the shop, the map list, the tutorials and the player settings: home (play or new game,
// continue, maps, shop, settings, rate), the new-game confirmation, settings, the HUD
// (movement controls, zoom, transform, home, restart, hint, clock, caption, and the
// player's booster, item and health pieces), revival, win and mini-game win, the loading panels, the shop with its
// grid and preview, the map list with its closing "coming soon" entry, and the tutorials:
// hints and dims, the slap trigger around the player and the pointing arrow.
//
// The game scene calls Build once, after it has made the components named in
// MenuScreenParts (a missing one's screen is still built, its buttons do nothing).
// Buttons are listed in `buttons` as "<screen>.<button>".
class InterfaceButtons;
class P_ClockCounter;
class PlayerPrefab;
class S_GameManager;
class S_MapSelection;
class S_MenuUiGame;
class S_PathPlayerUi;
class S_PlayerSettings;
class S_PopupManager;
class S_ShopProcess;
class S_TuturialUi;

namespace engine {
class Engine;
class Object;
}  // namespace engine

struct MenuScreenParts {
    S_GameManager* hub = nullptr;
    S_MenuUiGame* menu = nullptr;
    S_PopupManager* popups = nullptr;
    S_ShopProcess* shop = nullptr;
    // Null: the map list is made on its panel.
    S_MapSelection* mapList = nullptr;
    S_TuturialUi* tutorial = nullptr;
    S_PlayerSettings* settings = nullptr;
    S_PathPlayerUi* caption = nullptr;
    P_ClockCounter* clock = nullptr;
    // The built player: its booster, item and health pieces join the HUD, its slap control
    // and body serve the tutorials.
    const PlayerPrefab* player = nullptr;
};

class MenuScreens {
public:
    static constexpr int kHudOrder = 0;
    static constexpr int kMenuOrder = 10;
    static constexpr int kTutorialOrder = 30;
    static constexpr int kLoadingOrder = 40;
    // Returns the menu canvas.
    static engine::Object& Build(engine::Engine& engine, const MenuScreenParts& parts, InterfaceButtons& buttons);
};
