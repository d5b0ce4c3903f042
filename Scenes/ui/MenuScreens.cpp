/*
 * Builds the HUD, menu, tutorial and loading canvases and wires them to the game's scripts in both
 * directions: buttons call into the scripts, and the scripts receive pointers to the panels,
 * images and labels they drive. One Screens value carries the engine, the script pointers and the
 * button registry through the builder functions. The HUD must come first, because building it sets
 * the hub's gameUI, which the home screen's switch reads afterwards. Shop and map entries are not
 * built here but through factory functions handed to their scripts. Script pointers may be null;
 * the matching wiring is then skipped or the button does nothing.
 */
#include "Scenes/ui/MenuScreens.h"

#include "Scenes/ui/HomePanelSwitch.h"

#include <algorithm>
#include <string>

#include "Scenes/ui/InterfaceButtons.h"
#include "Scenes/ui/TutorialScreens.h"
#include "Scenes/ui/UiKit.h"
#include "Scenes/PlayerPrefab.h"
#include "Scenes/PlayerTuning.h"
#include "Scripts/ClockCounter/P_ClockCounter.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Game/S_MapManager.h"
#include "Scripts/Menu/S_MapSelection.h"
#include "Scripts/Menu/SelectMap.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/UI/MiniGameWinUi.h"
#include "Scripts/UI/S_DataShop.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PathPlayerUi.h"
#include "Scripts/UI/S_PlayerSettings.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;

constexpr Vector2 kWide{420.0f, 110.0f};
constexpr Vector2 kRound{130.0f, 130.0f};
constexpr Vector2 kPanel{1100.0f, 800.0f};
// Distance between the home buttons' centres; with kWide 110 high it leaves a gap of 20. The shop
// button, built apart from the others, continues the same column at four rows down.
constexpr float kRow = 130.0f;
constexpr Vector2 kLabel{700.0f, 80.0f};
constexpr Vector2 kCell{180.0f, 180.0f};
// BuildShop centres the columns with a fixed 2.0f, the middle index of five, so both must change
// together.
constexpr int kGridColumns = 5;
constexpr Vector2 kPreviewAt{760.0f, 0.0f};
constexpr Vector2 kPreviewSize{360.0f, 600.0f};
constexpr Vector2 kWinAvatar{300.0f, 300.0f};
// How far one tap on a less or more button moves each setting.
constexpr float kDeadZoneStep = 0.05f;
constexpr float kSensitivityStep = 0.25f;
constexpr float kUiScaleStep = 0.25f;

// Lives only as long as MenuScreens::Build runs, while the button handlers stay on in the buttons.
// Handlers therefore copy the pointers they need and must not capture a Screens.
struct Screens {
    engine::Engine& e;
    const MenuScreenParts& parts;
    InterfaceButtons& buttons;

    // The id serves both as the object's name and as the registry key. A second button with the
    // same id would take the first one's place in the registry, so ids must stay unique.
    engine::Button& Tap(const std::string& id, engine::Transform& parent, const std::string& caption, Vector2 at,
                        Vector2 size, std::function<void()> onClick) {
        engine::Button& b = UiKit::Button(e, id, parent, caption, at, size, std::move(onClick));
        buttons.Add(id, &b);
        return b;
    }
    // Panels start inactive and are filled while hidden; a script or a button handler shows them
    // later.
    engine::Object& Panel(const std::string& name, engine::Transform& parent) {
        engine::Image& p = UiKit::Picture(e, name, parent, "menu_panel", {0.0f, 0.0f}, kPanel);
        p.raycastTarget = true;
        p.gameObject().SetActive(false);
        return p.gameObject();
    }
    S_MenuUiGame* menu() const { return parts.menu; }
};

// The confirmation panel hangs on the canvas rather than under Home, and Play hands it to NewGame
// instead of starting a run itself. Capturing confirm by reference binds to the engine object, not
// to this function's local name, so the handlers stay valid after it returns for as long as the
// object exists.
void BuildHome(Screens& s, engine::Transform& canvas) {
    S_MenuUiGame* menu = s.menu();
    engine::Object& home = UiKit::Stretch(s.e, "Home", canvas);
    engine::Object& confirm = s.Panel("ConfirmNewGame", canvas);
    UiKit::Label(s.e, "Question", confirm.transform(), "Start again from the beginning?", {0.0f, 200.0f}, kLabel);
    s.Tap("confirm.yes", confirm.transform(), "New game", {-240.0f, -200.0f}, kWide, [menu, &confirm] {
        confirm.SetActive(false);
        if (menu) menu->ClickNewGame();
    });
    s.Tap("confirm.no", confirm.transform(), "Back", {240.0f, -200.0f}, kWide, [&confirm] { confirm.SetActive(false); });

    s.Tap("home.play", home.transform(), "Play", {0.0f, 0.0f}, kWide, [menu, &confirm] {
        if (menu) menu->NewGame(&confirm);
    });
    // Only the hub is captured; its mapMana is read at the tap, so it may be set after the screens
    // are built.
    S_GameManager* hub = s.parts.hub;
    s.Tap("home.continue", home.transform(), "Continue", {0.0f, -kRow}, kWide, [hub] {
        if (hub && hub->mapMana) hub->mapMana->OnContinue();
    });
    // mapSelectUi is read at the tap as well: BuildMapList sets it only after this function has
    // run, so capturing its value here would be too early.
    s.Tap("home.maps", home.transform(), "Maps", {0.0f, -2.0f * kRow}, kWide, [menu] {
        if (menu) menu->ActivateMenu(menu->mapSelectUi);
    });
    s.Tap("home.rate", home.transform(), "Rate", {0.0f, -3.0f * kRow}, kWide, [menu] {
        if (menu) menu->RateButton();
    });
}

// Music and sound show their state through images and labels that the menu script holds, the three
// stepped settings share one table, and the rest are plain toggles and actions.
void BuildSettings(Screens& s, engine::Transform& canvas) {
    S_MenuUiGame* menu = s.menu();
    S_PlayerSettings* settings = s.parts.settings;
    engine::Object& panel = s.Panel("Settings", canvas);
    if (menu) menu->settingUi = &panel;
    engine::Button& music = s.Tap("settings.music", panel.transform(), "", {-200.0f, 300.0f}, kWide, [menu] {
        if (menu) menu->MuteMusic();
    });
    engine::Button& sound = s.Tap("settings.sound", panel.transform(), "", {200.0f, 300.0f}, kWide, [menu] {
        if (menu) menu->MuteSound();
    });
    if (menu) {
        // In all three lists index 0 is sound and index 1 is music, although the music button is
        // created first. Keep the lists in the same order, since the entries for one button share
        // an index.
        menu->buttonMusics = {sound.gameObject().GetComponent<engine::RectTransform>(),
                              music.gameObject().GetComponent<engine::RectTransform>()};
        menu->imgButtonTurns = {sound.gameObject().GetComponent<engine::Image>(),
                                music.gameObject().GetComponent<engine::Image>()};
        menu->imgTextButtonTurns = {&UiKit::Label(s.e, "State", sound.transform(), "ON", {0.0f, -70.0f}, kWide),
                                    &UiKit::Label(s.e, "State", music.transform(), "ON", {0.0f, -70.0f}, kWide)};
    }
    // One row of the panel: the id goes into the button names, and change receives a direction, -1
    // or 1, which it scales by the setting's own step.
    struct Step {
        const char* id;
        const char* caption;
        float y;
        std::function<void(float)> change;
    };
    // Each change reads the present value at the tap and passes on the sum: at a dead zone of
    // 0.20, the less button calls SetDeadZone with 0.20 - 0.05 = 0.15. No limits are applied here.
    // These functions use settings unchecked, so the handlers below must test it first.
    const Step steps[] = {
        {"deadZone", "Pad dead zone", 150.0f,
         [settings](float d) { settings->SetDeadZone(S_PlayerSettings::DeadZone() + d * kDeadZoneStep); }},
        {"sensitivity", "Camera sensitivity", 20.0f,
         [settings](float d) { settings->SetSensitivity(S_PlayerSettings::Sensitivity() + d * kSensitivityStep); }},
        {"uiScale", "Interface size", -110.0f,
         [settings](float d) { settings->SetUiScale(S_PlayerSettings::UiScale() + d * kUiScaleStep); }},
    };
    for (const Step& step : steps) {
        UiKit::Label(s.e, step.id, panel.transform(), step.caption, {0.0f, step.y}, kLabel);
        // Copied into the handlers because the steps array is gone once this function returns. The
        // names come out as, for example, "settings.deadZone.less".
        auto change = step.change;
        s.Tap(std::string("settings.") + step.id + ".less", panel.transform(), "-", {-420.0f, step.y}, kRound,
              [settings, change] {
                  if (settings) change(-1.0f);
              });
        s.Tap(std::string("settings.") + step.id + ".more", panel.transform(), "+", {420.0f, step.y}, kRound,
              [settings, change] {
                  if (settings) change(1.0f);
              });
    }
    s.Tap("settings.leftHanded", panel.transform(), "Left-handed", {-240.0f, -240.0f}, kWide, [settings] {
        if (settings) settings->SetLeftHanded(!S_PlayerSettings::LeftHanded());
    });
    // Narrower than kWide to fit between the panel's left edge at -550 and the Close button, which
    // starts at -210: 300 wide around -390 covers -540 to -240. At kWide's 420 it would reach from
    // -600 to -180 and overlap both.
    s.Tap("settings.highContrast", panel.transform(), "High contrast", {-390.0f, -340.0f}, {300.0f, 110.0f},
          [settings] {
              if (settings) settings->SetHighContrast(!S_PlayerSettings::HighContrast());
          });
    s.Tap("settings.resetMap", panel.transform(), "Reset map", {240.0f, -240.0f}, kWide, [menu] {
        if (menu) menu->ResetMap();
    });
    s.Tap("settings.close", panel.transform(), "Close", {0.0f, -340.0f}, kWide, [menu, &panel] {
        if (menu) menu->DeactivateMenu(&panel);
    });
}

// The player's booster, item and health pieces are built with the player and wired to its
// boosters and carried items; they move under the HUD so that they show and hide with it.
void Adopt(engine::Object* piece, engine::Transform& group) {
    // Null pieces are skipped, so callers can pass optional ones unchecked.
    if (piece) piece->transform().SetParent(&group, false);
}

// The shield's hit points stand where its offer stood (the offer hides while the shield
// is on), on the shield's tint, so they show exactly while the shield lasts.
void PlaceShieldHp(Screens& s, S_BoosterPlayer& b) {
    // Needs both the hit point image and the shield's tint; with either missing the image stays
    // where it was.
    if (!b.shieldHpImg || !b.shieldAlpha) return;
    engine::Object& spot = s.e.CreateObject("ShieldHp", &b.shieldAlpha->transform());
    auto* rect = spot.AddComponent<engine::RectTransform>();
    // Both anchors sit on the tint's upper left corner, so the size is fixed and the offset is
    // measured from that corner.
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->anchoredPosition = PlayerTuning::shieldOfferOffset;
    rect->sizeDelta = {PlayerTuning::offerSize, PlayerTuning::offerSize};
    Adopt(&b.shieldHpImg->gameObject(), spot.transform());
}

// What stays on the player's own canvas (the touch pad with its slap and flight controls,
// the aim marker) hides with the HUD as well, so the menu shows no pad; it lies beneath
// the HUD's widgets, as the player's canvas did.
void AdoptPlayerControls(Screens& s, const PlayerPrefab& player, engine::Transform& hud) {
    if (!player.gameUI) return;
    engine::Transform& controls = UiKit::Stretch(s.e, "PlayerControls", hud).transform();
    controls.SetAsFirstSibling();
    const std::vector<engine::Transform*> pieces = player.gameUI->transform().children();  // each move edits the list
    for (engine::Transform* piece : pieces) Adopt(&piece->gameObject(), controls);
}

// Sorts the player's widgets into groups under the HUD, and does nothing without a player. The
// widgets keep their own scripts' pointers; only their parent changes.
void AdoptPlayerHud(Screens& s, engine::Transform& hud) {
    const PlayerPrefab* player = s.parts.player;
    if (!player) return;
    engine::Transform& boosters = UiKit::Stretch(s.e, "Boosters", hud).transform();
    if (S_BoosterPlayer* b = player->booster) {
        for (engine::Object* piece : {b->shieldAlpha, b->shieldUi, b->BoosterReward, b->BtnX2Jump, b->BtnLowGravity,
                                      b->uiFillX2JumpGroup})
            Adopt(piece, boosters);
        for (engine::Text* timer : b->listTimeBoosterTxts)
            if (timer) Adopt(&timer->gameObject(), boosters);
        PlaceShieldHp(s, *b);
    }
    // These buttons were built with the player and not through Tap, so they have to be registered
    // by hand to be found by name.
    if (player->shieldOffer) s.buttons.Add("hud.shield", player->shieldOffer);
    if (player->jetpackOffer) s.buttons.Add("hud.jetPack", player->jetpackOffer);
    if (player->slapButton) s.buttons.Add("hud.slap", player->slapButton);
    engine::Transform& items = UiKit::Stretch(s.e, "Items", hud).transform();
    engine::Transform& health = UiKit::Stretch(s.e, "Health", hud).transform();
    if (S_PlayReferences* carried = player->references) {
        for (engine::Object* icon : carried->listPlayerItems) Adopt(icon, items);
        Adopt(carried->uiFire, items);
        Adopt(carried->hpPlayer, health);
    }
    // Comes last, so that only what the groups above have left on the player's canvas goes into
    // the controls group.
    AdoptPlayerControls(s, *player, hud);
}

// Besides its own buttons, this gives the hub, menu, popup, clock and caption scripts the objects
// they drive. Setting the hub's gameUI matters beyond the HUD, since Build later passes it to
// HomePanelSwitch.
void BuildHud(Screens& s, engine::Transform& canvas) {
    S_MenuUiGame* menu = s.menu();
    S_GameManager* hub = s.parts.hub;
    engine::Object& hud = UiKit::Stretch(s.e, "Hud", canvas);
    if (hub) hub->gameUI = &hud;
    engine::Object& move = UiKit::Stretch(s.e, "UiMove", hud.transform());
    if (menu) menu->UiMove = &move;
    s.Tap("hud.zoom", hud.transform(), "Zoom", {820.0f, 420.0f}, kRound, [menu] {
        if (menu) menu->ChangeCamFOV();
    });
    // Below the zoom control, clear of the touch controls in the lower right.
    engine::Button& transform = s.Tap("hud.transform", hud.transform(), "", {820.0f, 240.0f}, kRound, [menu] {
        if (menu) menu->UseTransform();
    });
    // The cooldown fill and seconds label exist only when there is a menu script to drive them.
    // Both start hidden, as no cooldown is running yet.
    if (menu) {
        menu->btn_Transform = &transform;
        menu->uiButtonTransform = transform.gameObject().GetComponent<engine::Image>();
        engine::Image& fill = UiKit::Picture(s.e, "Cooldown", transform.transform(), "fill", {0.0f, 0.0f}, kRound);
        fill.filled = true;
        fill.gameObject().SetActive(false);
        menu->fillTransform = &fill;
        menu->textTimeReloadTransform = &UiKit::Label(s.e, "Seconds", transform.transform(), "", {0.0f, 0.0f}, kRound);
        menu->textTimeReloadTransform->gameObject().SetActive(false);
    }
    s.Tap("hud.home", hud.transform(), "Home", {-820.0f, 420.0f}, kRound, [menu] {
        if (menu) menu->Home();
    });
    s.Tap("hud.restart", hud.transform(), "Restart", {-660.0f, 420.0f}, kRound, [menu] {
        if (menu) menu->Restart();
    });
    S_PopupManager* popups = s.parts.popups;
    engine::Button& hint = s.Tap("hud.hint", hud.transform(), "Hint", {-500.0f, 420.0f}, kRound, [popups] {
        if (popups) popups->Btn_ShowHint();
    });
    if (popups) popups->hintIcons.push_back(&UiKit::Picture(s.e, "HintIcon", hint.transform(), "hint", {0.0f, 0.0f}, kRound).gameObject());
    s.Tap("hud.settings", hud.transform(), "Settings", {-340.0f, 420.0f}, kRound, [menu] {
        if (menu) menu->ActivateMenu(menu->settingUi);
    });
    // The four digits are centred on zero at x = -90, -30, 30 and 90; being 50 wide, they stand 10
    // apart. Index 0 is the leftmost.
    if (P_ClockCounter* clock = s.parts.clock) {
        for (int i = 0; i < 4; ++i)
            clock->listImageTimes[static_cast<std::size_t>(i)] =
                &UiKit::Picture(s.e, "Digit", hud.transform(), "0", {-90.0f + 60.0f * static_cast<float>(i), 470.0f}, {50.0f, 80.0f});
    }
    if (S_PathPlayerUi* caption = s.parts.caption)
        caption->textMission = &UiKit::Label(s.e, "Mission", hud.transform(), "", {0.0f, 380.0f}, {900.0f, 70.0f});
    // Everything of the player's goes under this same HUD object, so hiding the HUD hides it too.
    AdoptPlayerHud(s, hud.transform());
}

// Builds the revival, win and arena panels hidden and hands them to the hub, which is how the game
// reaches them. Without a hub they are still built but no hub field points to them.
void BuildResults(Screens& s, engine::Transform& canvas) {
    S_MenuUiGame* menu = s.menu();
    S_GameManager* hub = s.parts.hub;
    engine::Object& revival = s.Panel("Revival", canvas);
    // Both answers go through WatchAd, with the flag telling them apart.
    s.Tap("revival.yes", revival.transform(), "Revive", {-240.0f, -200.0f}, kWide, [menu] {
        if (menu) menu->WatchAd(true);
    });
    s.Tap("revival.no", revival.transform(), "Give up", {240.0f, -200.0f}, kWide, [menu] {
        if (menu) menu->WatchAd(false);
    });
    engine::Object& win = s.Panel("Win", canvas);
    UiKit::Label(s.e, "Title", win.transform(), "Tower cleared!", {0.0f, 200.0f}, kLabel);
    // The panel closes itself before asking for the next level, so it goes away even when there is
    // no menu script.
    s.Tap("win.next", win.transform(), "Next tower", {0.0f, -200.0f}, kWide, [menu, &win] {
        win.SetActive(false);
        if (menu) menu->SetLvUp();
    });
    engine::Object& miniWin = s.Panel("MiniGameWin", canvas);
    UiKit::Label(s.e, "Title", miniWin.transform(), "Arena won!", {0.0f, 300.0f}, kLabel);
    // The panel offers the next skin to win for an advertisement, or only the way back.
    auto* winUi = miniWin.AddComponent<MiniGameWinUi>();
    // Set before the picture is made, because the next line uses it as the picture's first sprite.
    winUi->uiWin = "trophy";
    winUi->avatarWin = &UiKit::Picture(s.e, "Avatar", miniWin.transform(), winUi->uiWin, {0.0f, 40.0f}, kWinAvatar);
    winUi->avatarWin->raycastTarget = false;
    // Index 0 claims and index 1 goes back. The two share one position, so showing both would
    // stack them.
    winUi->actionButton = {
        &s.Tap("miniWin.claim", miniWin.transform(), "Claim the skin", {0.0f, -260.0f}, kWide, [winUi] { winUi->Claim(); }),
        &s.Tap("miniWin.next", miniWin.transform(), "Back to the tower", {0.0f, -260.0f}, kWide,
               [winUi] { winUi->Continue(); })};
    if (hub) {
        hub->adMenu = &revival;
        hub->winScreen = &win;
        hub->winMiniGameScreen = &miniWin;
    }
}

// The preview character beside the grid: a boy and a girl base, one hair per older skin
// and one model per newer skin, of which the shop shows only the worn skin's.
void BuildShopPreview(Screens& s, S_ShopProcess& shop, engine::Transform& panel) {
    // The hair and model lists drive the loops below, so the catalogue has to be loaded first. A
    // shop that already has avatar skins is left as it is.
    if (shop.avatarSkins.empty()) shop.LoadShippedCatalogue();
    engine::Image& frame = UiKit::Picture(s.e, "Preview", panel, "", kPreviewAt, kPreviewSize);
    frame.raycastTarget = false;
    engine::Transform& preview = frame.transform();
    // Makes one hidden layer the size of the whole preview, so that layers placed at the same
    // centre line up. It captures s by reference, which is fine only because it is not kept after
    // this function.
    auto piece = [&s](const std::string& name, const std::string& sprite, engine::Transform& parent) {
        engine::Image& image = UiKit::Picture(s.e, name, parent, sprite, {0.0f, 0.0f}, kPreviewSize);
        image.raycastTarget = false;
        image.gameObject().SetActive(false);
        return &image.gameObject();
    };
    // Index 0 is the boy and 1 the girl; the choice of a hair's parent below relies on this order.
    shop.listBase = {piece("BoyBase", "preview_base_boy", preview), piece("GirlBase", "preview_base_girl", preview)};
    // A hair grows on its skin's base, so a newer skin, which hides both bases, shows none.
    for (std::size_t id = 0; id < shop.catalogueHairs.size(); ++id) {
        // A hair's place in the catalogue is its skin's id. If listDataSkinGirl contains 3, hair 3
        // goes under the girl base; ids not listed there go under the boy base.
        const bool girl = std::find(shop.listDataSkinGirl.begin(), shop.listDataSkinGirl.end(), static_cast<int>(id)) !=
                          shop.listDataSkinGirl.end();
        shop.listHairs.push_back(piece("Hair", shop.catalogueHairs[id], shop.listBase[girl ? 1 : 0]->transform()));
    }
    // Models hang on the preview itself, so they can show while both bases are hidden.
    for (const std::string& model : shop.catalogueModels) shop.listNewSkins.push_back(piece("Model", model, preview));
}

// Builds the panel and the home button that opens it, then gives the shop script a factory for its
// skin buttons. Without a shop script the panel still opens and closes, but has no skins or
// preview.
void BuildShop(Screens& s, engine::Transform& canvas) {
    S_ShopProcess* shop = s.parts.shop;
    S_MenuUiGame* menu = s.menu();
    engine::Object& panel = s.Panel("Shop", canvas);
    engine::Object& grid = UiKit::Stretch(s.e, "Grid", panel.transform());
    s.Tap("shop.close", panel.transform(), "Close", {0.0f, -340.0f}, kWide, [menu, &panel] {
        if (menu) menu->DeactivateMenu(&panel);
    });
    // Sits directly on the canvas, not under Home, so hiding Home would not hide it; Build adds it
    // to the home screen's switch separately.
    s.Tap("home.shop", canvas, "Shop", {0.0f, -4.0f * kRow}, kWide, [menu, &panel] {
        if (menu) menu->ActivateMenu(&panel);
    });
    if (!shop) return;
    shop->centerUi = &grid.transform();
    // The factory runs after Screens is gone, so it keeps a pointer to the engine instead.
    engine::Engine* e = &s.e;
    shop->buttonTemplate = [e, shop](engine::Transform* parent) {
        // The number of children already in the grid is the new button's slot, so it must be read
        // before the button is created, and the grid should hold nothing but these buttons. Slot 7
        // falls in column 2 of row 1: x = (2 - 2) * 180 = 0 and y = 250 - 180 = 70.
        const int slot = static_cast<int>(parent->children().size());
        const Vector2 at{(static_cast<float>(slot % kGridColumns) - 2.0f) * kCell.x,
                         250.0f - static_cast<float>(slot / kGridColumns) * kCell.y};
        engine::Button& b = UiKit::Button(*e, "SkinButton", *parent, "", at, kCell, {});
        auto* data = b.gameObject().AddComponent<S_DataShop>();
        data->button = &b;
        data->avatarUi = b.gameObject().GetComponent<engine::Image>();
        data->Selected = &UiKit::Picture(*e, "Selected", b.transform(), "frame", {0.0f, 0.0f}, kCell).gameObject();
        data->lockSkinUi = &UiKit::Picture(*e, "Lock", b.transform(), "lock", {0.0f, 0.0f}, kCell).gameObject();
        return data;
    };
    BuildShopPreview(s, *shop, panel.transform());
}

// Like the shop, this makes only the frame and gives the list script two factories, one for a
// tower's entry and one for the closing notice.
void BuildMapList(Screens& s, engine::Transform& canvas) {
    S_MenuUiGame* menu = s.menu();
    engine::Object& panel = s.Panel("MapSelect", canvas);
    if (menu) menu->mapSelectUi = &panel;
    s.Tap("maps.close", panel.transform(), "Close", {0.0f, -340.0f}, kWide, [menu] {
        if (menu) menu->TurnOffMapselect();
    });
    // On the panel itself, so each opening refreshes the locks.
    S_MapSelection* list = s.parts.mapList ? s.parts.mapList : panel.AddComponent<S_MapSelection>();
    engine::Object& entries = UiKit::Stretch(s.e, "Entries", panel.transform());
    list->parrent = &entries.transform();
    // Copied out of s for the factories, which outlive it.
    engine::Engine* e = &s.e;
    InterfaceButtons* buttons = &s.buttons;
    // Rows go down by 100 from 250, by the number of children already there: the first lands at
    // 250, the fourth at 250 - 300 = -50. Entries are 90 high, which leaves 10 between them.
    auto place = [](engine::Transform* parent) {
        return Vector2{0.0f, 250.0f - static_cast<float>(parent->children().size()) * 100.0f};
    };
    list->selectMap = [e, buttons, place](engine::Transform* parent) {
        // Taken before the button is created, or the entry would count itself and land one row too
        // low.
        const Vector2 at = place(parent);
        engine::Button& b = UiKit::Button(*e, "MapEntry", *parent, "", at, {800.0f, 90.0f}, {});
        auto* entry = b.gameObject().AddComponent<SelectMap>();
        entry->buttonClick = &b;
        entry->uiMap = b.gameObject().GetComponent<engine::Image>();
        entry->nameMap = &UiKit::Label(*e, "Name", b.transform(), "", {0.0f, 0.0f}, {600.0f, 80.0f});
        entry->lockUi = &UiKit::Picture(*e, "Lock", b.transform(), "lock", {340.0f, 0.0f}, {80.0f, 80.0f}).gameObject();
        // By now the new entry is among the children, so the count less one is its index: the
        // first is "maps.entry0".
        buttons->Add("maps.entry" + std::to_string(parent->children().size() - 1), &b);
        return entry;
    };
    // Uses the same placing rule, so the notice takes the next free row after the entries made so
    // far.
    list->mapComming = [e, place](engine::Transform* parent) {
        const Vector2 at = place(parent);
        return &UiKit::Label(*e, "ComingSoon", *parent, "More towers coming soon", at, {800.0f, 90.0f}).gameObject();
    };
}

}  // namespace

// Returns the menu canvas; the other canvases are reached through the scripts' pointers or the
// button registry.
engine::Object& MenuScreens::Build(engine::Engine& engine, const MenuScreenParts& parts, InterfaceButtons& buttons) {
    Screens s{engine, parts, buttons};
    engine::Object& hudCanvas = UiKit::Canvas(engine, "HudCanvas", kHudOrder);
    BuildHud(s, hudCanvas.transform());
    engine::Object& menuCanvas = UiKit::Canvas(engine, "MenuCanvas", kMenuOrder);
    BuildHome(s, menuCanvas.transform());
    BuildSettings(s, menuCanvas.transform());
    BuildResults(s, menuCanvas.transform());
    BuildShop(s, menuCanvas.transform());
    BuildMapList(s, menuCanvas.transform());
    auto* home = menuCanvas.AddComponent<HomePanelSwitch>();
    // Valid only because BuildHud has already run. Without a hub it is null, which the switch
    // treats as the menu state, so the home screen stays visible.
    home->gameUi = parts.hub ? parts.hub->gameUI : nullptr;
    // Registered buttons that belong to the home screen but lie outside the Home object; a name
    // that isn't found is skipped.
    for (const char* name : {"home.shop"})
        if (engine::Button* b = buttons.Find(name)) home->homeObjects.push_back(&b->gameObject());
    if (engine::Transform* panel = menuCanvas.transform().Find("Home")) home->homeObjects.push_back(&panel->gameObject());
    engine::Object& tutorialCanvas = UiKit::Canvas(engine, "TutorialCanvas", kTutorialOrder);
    TutorialScreens::Build(engine, parts, buttons, tutorialCanvas.transform());
    engine::Object& loadingCanvas = UiKit::Canvas(engine, "LoadingCanvas", kLoadingOrder);
    engine::Object& loading = UiKit::Stretch(engine, "Loading", loadingCanvas.transform(), "loading");
    loading.SetActive(false);
    // The hub and the menu script share this one loading screen, so either can show or hide it.
    // The progress bar goes to the menu script alone.
    if (parts.hub) parts.hub->LoadingScreen = &loading;
    if (parts.menu) {
        parts.menu->LoadingScreen = &loading;
        parts.menu->loadingSlider = &UiKit::Picture(engine, "LoadingBar", loading.transform(), "bar", {0.0f, -400.0f}, {1200.0f, 40.0f});
        parts.menu->loadingSlider->filled = true;
    }
    return menuCanvas;
}
