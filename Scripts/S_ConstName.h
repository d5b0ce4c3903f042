#pragma once
// Named constants shared across the game: animation parameters, tags, preference keys,
// the prompts of the rewarded offers, and three small tables.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class S_ConstName {
public:
    // Animation parameters, tags, keys and names whose value is their own name.
    static constexpr const char* Velocity = "Velocity";
    static constexpr const char* Jump = "Jump";
    static constexpr const char* IsGrounded = "IsGrounded";
    static constexpr const char* Death = "Death";
    static constexpr const char* DeadZone = "DeadZone";
    static constexpr const char* Idle = "Idle";
    static constexpr const char* Slide = "Slide";
    static constexpr const char* isJumpDown = "isJumpDown";
    static constexpr const char* Win2 = "Win2";
    static constexpr const char* state = "state";
    static constexpr const char* move = "move";
    static constexpr const char* attack = "attack";
    static constexpr const char* attackRocket = "attackRocket";
    static constexpr const char* slap = "slap";
    static constexpr const char* die = "die";
    static constexpr const char* idle = "idle";
    static constexpr const char* isTake = "isTake";
    static constexpr const char* IsBack = "IsBack";
    static constexpr const char* RunTrap = "RunTrap";
    static constexpr const char* IdOrder = "IdOrder";
    static constexpr const char* Shield = "Shield";
    static constexpr const char* Booster = "Booster";
    static constexpr const char* IsBooster = "IsBooster";
    static constexpr const char* Sfx = "Sfx";
    static constexpr const char* Music = "Music";
    static constexpr const char* ShowTutorial = "ShowTutorial";
    static constexpr const char* idMap = "idMap";
    static constexpr const char* DataMap = "DataMap";
    static constexpr const char* isRunNow = "isRunNow";
    static constexpr const char* isRunMiniMap = "isRunMiniMap";
    static constexpr const char* idMiniMap = "idMiniMap";
    static constexpr const char* IdOrderMini = "IdOrderMini";
    static constexpr const char* PlayMainMapAgain = "PlayMainMapAgain";
    static constexpr const char* showFirstPopupMiniGame = "showFirstPopupMiniGame";
    static constexpr const char* MissionSave = "MissionSave";
    static constexpr const char* TutorialTransform = "TutorialTransform";
    static constexpr const char* TutorialSlap = "TutorialSlap";
    static constexpr const char* MapUnlocked = "MapUnlocked";
    static constexpr const char* CheckPoint = "CheckPoint";
    static constexpr const char* WinEnemy = "WinEnemy";
    static constexpr const char* Player = "Player";
    static constexpr const char* Item = "Item";
    static constexpr const char* ItemClick = "ItemClick";
    static constexpr const char* Tutorial = "Tutorial";
    static constexpr const char* Pipeline = "Pipeline";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* Charactor = "Charactor";
    static constexpr const char* ActionMap = "ActionMap";
    static constexpr const char* MainScene = "MainScene";
    static constexpr const char* TimePlay = "TimePlay";
    static constexpr const char* Ground = "Ground";
    static constexpr const char* HitObject = "HitObject";
    static constexpr const char* SFX_Bear_Trap = "SFX_Bear_Trap";

    static constexpr const char* IsOpen = "isOpen";
    static constexpr const char* SetFly = "isFly";

    // Offer prompts: DoYouWant followed by one of the suffixes.
    static constexpr const char* DoYouWant = "Do you want to watch ads to ";
    static constexpr const char* AdsShield = "receive shield ?";
    static constexpr const char* AdsYet = "receive jet pack ?";
    static constexpr const char* AdsRevival = "skip ?";
    static constexpr const char* Continue = "Continue ?";
    static constexpr const char* GetSkin = "get 1 skin ?";
    static constexpr const char* GetThisSkin = "get this skin ?";
    static constexpr const char* GetNewSkin = "get new skin ?";
    static constexpr const char* UnlockMap = "unlock this map ?";
    static constexpr const char* LowGravity = "receive low gravity ?";
    static constexpr const char* DoubleJump = "receive double jump ?";
    static constexpr const char* MiniGame = "unlock minimap ?";
    static constexpr const char* AdsHint = "receive Hint ?";

    // The double-sided hair shader skins switch to.
    static constexpr const char* shaderSkin = "Shader Graphs/HairDoubleSide";

    // Mission texts by a checkpoint marker's mission index.
    static constexpr std::array<std::string_view, 7> Mission{
        "Overcome obstacles",
        "Find the Key",
        "Find a way out",
        "Defeat the boss",
        "Connect the box into the correct position",
        "",
        "Collect 3 valves to make a way out",
    };
    // Display names of the newer skins, after the older ones in the shop.
    static constexpr std::array<std::string_view, 10> SkinName{
        "zimzim",         "Gorvano",      "Fizzolo",      "Dunkadoo",       "Mirelo",
        "Lozzo_lozzetta", "Kiwolo_human", "Mirelo_Human", "Vrumvrum_Human", "Obblobbo",
    };
    static inline float MaxTouch = 104.0f;

    // 1st, 2nd, 3rd, and "th" for every other number (11th, 21th).
    static std::string ConverOrder(int id);
    // Appends the integers of remote-configuration entry `idData` ("1|0|2") to the list,
    // without clearing it first.
    static void GetData(std::vector<int>& listData, int idData);
    // The newer skins' display name, or the skin's number for the older ones.
    static std::string GetNameSkin(int idSkin, int countOldSkin);
};
