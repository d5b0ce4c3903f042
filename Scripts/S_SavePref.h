#pragma once
// The progress store: one small static operation per saved key, read and written
// straight through the preference store (nothing is cached), plus the run clock.
// Booleans are stored as 1 / 0; integer lists as decimal texts joined by a separator.
#include <string>
#include <string_view>
#include <vector>

class S_SavePref {
public:
    // Skins
    static void SetIdSkin(int idSkin);
    static int GetIdSkin();
    static void ResetDataSkin();
    static void SetDataSkin(std::string_view s);
    static std::string GetDataSkin();

    // Checkpoint of the current map (the key embeds the map number: set the map first).
    static int GetIdOrder();
    static void SetIdOrder(int id);
    static int GetIdCheckPoint();
    static void SetIdCheckPoint(int checkPoint);
    static void SetAllIdCheckPoint(int checkPoint);
    static void SetOrderMap(int checkPoint);

    // Boosters
    static int GetShield();
    static void SetShield();
    static void ResetShield();
    static float GetBooster();
    static void SetBooster(float booster);
    static float GetCheckBooster();
    static void SetCheckBooster(int value);

    // Sound switches
    static int GetMusic();
    static void SetMusic(int value);
    static int GetSfx();
    static void SetSfx(int value);

    static void ResetData();

    static bool GetTutorial();
    static void SetTutorial(int value);

    // Run clock (engine time, not saved)
    static void SetTimePlay();
    static float GetTimePlay();
    // Seconds since the run clock was set, as the analytics "time_played" text.
    static std::string GetTimePlayedText();

    // Maps
    static int GetIdMap();
    static void SetIdMap(int value);
    static void ResetDataMap();
    static void SetDataMap(std::string_view s);
    static std::vector<std::string> GetDataMap();
    static std::string GetDataMap(int i);

    static bool CheckRunNow();
    static void SetRunNow(bool isRun);

    // Mini map
    static void RunMiniMap(bool status);
    static bool RunMiniMap();
    static int IdMiniMap();
    static void IdMiniMap(int idMap);
    static int IdOrderMini();
    static void IdOrderMini(int idOrder);

    // Labels: "0_map1" and "_map0"
    static std::string GetIdLvMap();
    static std::string GetIdMapEvent();

    static void RunMainMapAgain(bool status);
    static bool RunMainMapAgain();
    static void showFirstPopupMiniGame(bool status);
    static bool showFirstPopupMiniGame();

    static void SetMission(std::string_view s);
    static std::string GetMission();
    static void ResetMission();

    static bool GetTutorialTransform();
    static void SetTutorialTransform(int value);
    static void ShowTutorialSlap(bool status);
    static bool ShowTutorialSlap();

    // Per-map unlock flags by map id; the default is remote-configuration entry 18.
    static std::vector<int> GetDataListMapUnlocked();
    static void SetDataListMapUnlocked(const std::vector<int>& listMap);

    // Appends the decimal integers of `text` split on `separator`. Empty pieces are
    // skipped; a piece that is not a decimal integer is skipped with a warning naming
    // `source`.
    static void AppendIntList(std::string_view text, char separator, std::vector<int>& list,
                              std::string_view source);

    // The remote-configuration entry holding the default "MapUnlocked" list.
    static constexpr int kMapUnlockedEntry = 18;

private:
    static std::string IdOrderKey();
    static inline float lastTimePlay = 0.0f;
};
