/*
 * Keeps the player's progress, boosters, settings and one-time flags in the engine preferences,
 * with a default for what was not stored yet. Checkpoint progress is keyed by the selected map, so
 * the map id set last decides which progress the checkpoint calls, the run reset and the level
 * label work on. Lists are stored as text, split by '|' for integers and by ',' for map ids, and
 * their readers tolerate gaps. The start time of a run is the exception: it is held in memory and
 * not written to the preferences.
 */
#include "Scripts/S_SavePref.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>

#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/core/Text.h"

using engine::Prefs;
using N = S_ConstName;

namespace {
constexpr const char* kIdSkin = "IdSkin";
constexpr const char* kDataSkin = "DataSkin";
constexpr const char* kDataSkinDefault = "1|1";

// Writes the 1 that IsOne looks for, so a flag stored through here reads back unchanged.
int Flag(bool value) {
    return value ? 1 : 0;
}
// Strictly 1: a missing key or another number such as 2 reads as false, unlike the tutorial
// getters, which accept any non-zero value.
bool IsOne(const char* key) {
    return Prefs::GetInt(key, 0) == 1;
}

using engine::TrimBlanks;
}  // namespace

// Appends without clearing, so the caller decides whether the list starts empty. Bad pieces cost a
// warning naming the source, not the rest of the list: "1||x|2" appends 1 and 2, passes over the
// gap silently and warns about "x".
void S_SavePref::AppendIntList(std::string_view text, char separator, std::vector<int>& list,
                               std::string_view source) {
    std::size_t start = 0;
    // The bound is inclusive because a trailing separator leaves start equal to the size; substr
    // still accepts that and yields an empty last piece.
    while (start <= text.size()) {
        const std::size_t cut = text.find(separator, start);
        const std::size_t end = cut == std::string_view::npos ? text.size() : cut;
        const std::string_view piece = TrimBlanks(text.substr(start, end - start));
        if (!piece.empty()) {
            int value = 0;
            const char* last = piece.data() + piece.size();
            const auto [stop, error] = std::from_chars(piece.data(), last, value);
            // Both tests are needed: from_chars reads "12a" as 12 without an error but stops
            // before the end, while a number too large for int reaches the end with an error.
            if (error == std::errc{} && stop == last) {
                list.push_back(value);
            } else {
                engine::LogWarning("{}: skipped \"{}\", not a decimal integer", source,
                                   engine::PrintableText(piece));
            }
        }
        // Without a further separator this was the last piece; going on would compute the next
        // start from npos.
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
}

// ---------------------------------------------------------------- skins

void S_SavePref::SetIdSkin(int idSkin) {
    Prefs::SetInt(kIdSkin, idSkin);
}
int S_SavePref::GetIdSkin() {
    return Prefs::GetInt(kIdSkin, 0);
}
void S_SavePref::ResetDataSkin() {
    Prefs::SetString(kDataSkin, "");
}
void S_SavePref::SetDataSkin(std::string_view s) {
    Prefs::SetString(kDataSkin, s);
}
std::string S_SavePref::GetDataSkin() {
    return Prefs::GetString(kDataSkin, kDataSkinDefault);
}

// ---------------------------------------------------------------- checkpoints

std::string S_SavePref::IdOrderKey() {
    // Stored map ids count from 0 but the key counts from 1, so map 0 uses "mapid_1IdOrder".
    // Changing this format would orphan saved progress.
    return fmt::format("mapid_{}IdOrder", GetIdMap() + 1);
}

int S_SavePref::GetIdOrder() {
    return Prefs::GetInt(IdOrderKey(), 0);
}
void S_SavePref::SetIdOrder(int id) {
    Prefs::SetInt(IdOrderKey(), id);
}
// Checkpoint and order are one stored value under two names; writing either changes both.
int S_SavePref::GetIdCheckPoint() {
    return GetIdOrder();
}
void S_SavePref::SetIdCheckPoint(int checkPoint) {
    SetIdOrder(checkPoint);
}

// Touches the current map alone; progress saved under the other maps' keys stays.
void S_SavePref::SetAllIdCheckPoint(int checkPoint) {
    engine::Log("IdOrder {}", checkPoint);
    SetIdOrder(checkPoint);
}

// Writes the same id twice: to the mini map's own key and to the current map's progress.
void S_SavePref::SetOrderMap(int checkPoint) {
    engine::Log("IdOrder {}", checkPoint);
    Prefs::SetInt(N::IdOrderMini, checkPoint);
    SetIdOrder(checkPoint);
}

// ---------------------------------------------------------------- boosters

int S_SavePref::GetShield() {
    return Prefs::GetInt(N::Shield, 0);
}
void S_SavePref::SetShield() {
    Prefs::SetInt(N::Shield, 1);
}
void S_SavePref::ResetShield() {
    Prefs::SetInt(N::Shield, 0);
}
float S_SavePref::GetBooster() {
    return Prefs::GetFloat(N::Booster, 0.0f);
}
void S_SavePref::SetBooster(float booster) {
    Prefs::SetFloat(N::Booster, booster);
}
// Stored as an int and converted on reading, so the key has to be read with GetInt, as here.
float S_SavePref::GetCheckBooster() {
    return static_cast<float>(Prefs::GetInt(N::IsBooster, 0));
}
void S_SavePref::SetCheckBooster(int value) {
    Prefs::SetInt(N::IsBooster, value);
}

// ---------------------------------------------------------------- sound

int S_SavePref::GetMusic() {
    // Music and effects both read 1 until a value is stored.
    return Prefs::GetInt(N::Music, 1);
}
void S_SavePref::SetMusic(int value) {
    Prefs::SetInt(N::Music, value);
}
int S_SavePref::GetSfx() {
    return Prefs::GetInt(N::Sfx, 1);
}
void S_SavePref::SetSfx(int value) {
    Prefs::SetInt(N::Sfx, value);
}

// ---------------------------------------------------------------- run

void S_SavePref::ResetData() {
    Prefs::SetInt(N::CheckPoint, -1);
    Prefs::DeleteKey("LastPosX");
    Prefs::DeleteKey("LastPosY");
    Prefs::DeleteKey("LastPosZ");
    // Select the map before resetting, since this clears the progress of whichever map is current.
    SetAllIdCheckPoint(0);
}

bool S_SavePref::GetTutorial() {
    return Prefs::GetInt(N::ShowTutorial, 0) != 0;
}
void S_SavePref::SetTutorial(int value) {
    Prefs::SetInt(N::ShowTutorial, value);
}

void S_SavePref::SetTimePlay() {
    lastTimePlay = engine::Time::time();
}
float S_SavePref::GetTimePlay() {
    return lastTimePlay;
}

// Seconds since the last SetTimePlay, as text: a start at 12.5 read at 20 gives "7.5".
std::string S_SavePref::GetTimePlayedText() {
    return fmt::format("{}", engine::Time::time() - lastTimePlay);
}

// ---------------------------------------------------------------- maps

int S_SavePref::GetIdMap() {
    return Prefs::GetInt(N::idMap, 0);
}
void S_SavePref::SetIdMap(int value) {
    Prefs::SetInt(N::idMap, value);
}
void S_SavePref::ResetDataMap() {
    Prefs::SetString(N::DataMap, "");
}

void S_SavePref::SetDataMap(std::string_view s) {
    const std::string stored = Prefs::GetString(N::DataMap, "");
    // The first entry brings map 0 along: adding "3" to nothing stores "0,3", and adding "5" then
    // gives "0,3,5". Repeated ids are not filtered out.
    if (stored.empty()) {
        Prefs::SetString(N::DataMap, fmt::format("0,{}", s));
    } else {
        Prefs::SetString(N::DataMap, fmt::format("{},{}", stored, s));
    }
}

std::vector<std::string> S_SavePref::GetDataMap() {
    const std::string stored = Prefs::GetString(N::DataMap, "");
    std::vector<std::string> list;
    std::string_view rest = stored;
    while (!rest.empty()) {
        const auto cut = rest.find(',');
        // A cut at 0 means an empty piece, as from a leading or doubled comma, and is dropped.
        // When no comma is left, cut is npos and substr takes the whole rest.
        if (cut != 0) list.emplace_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    // Never empty: map 0 is always listed.
    if (list.empty()) list.emplace_back("0");
    return list;
}

// The argument only selects this overload, which returns the raw text and so may be empty where
// the list version falls back to "0".
std::string S_SavePref::GetDataMap(int) {
    return Prefs::GetString(N::DataMap, "");
}

bool S_SavePref::CheckRunNow() {
    return IsOne(N::isRunNow);
}
void S_SavePref::SetRunNow(bool isRun) {
    Prefs::SetInt(N::isRunNow, Flag(isRun));
}

// ---------------------------------------------------------------- mini map

void S_SavePref::RunMiniMap(bool status) {
    engine::Log("Mini {}", status ? "True" : "False");
    Prefs::SetInt(N::isRunMiniMap, Flag(status));
}

// The stored flag is written for the record only; nothing reads it back.
bool S_SavePref::RunMiniMap() {
    return false;
}

// The mini map accessors come in pairs of one name: without an argument they read, with one they
// store.
int S_SavePref::IdMiniMap() {
    return Prefs::GetInt(N::idMiniMap, 0);
}
void S_SavePref::IdMiniMap(int idMap) {
    Prefs::SetInt(N::idMiniMap, idMap);
}
int S_SavePref::IdOrderMini() {
    return Prefs::GetInt(N::IdOrderMini, 0);
}
void S_SavePref::IdOrderMini(int idOrder) {
    Prefs::SetInt(N::IdOrderMini, idOrder);
}

// ---------------------------------------------------------------- labels

std::string S_SavePref::GetIdLvMap() {
    // Checkpoint 3 on stored map 0 gives "3_map1". It reads the saved checkpoint, so an event that
    // should carry a new id must be logged after saving it.
    return fmt::format("{}_map{}", GetIdOrder(), GetIdMap() + 1);
}
std::string S_SavePref::GetIdMapEvent() {
    return fmt::format("_map{}", GetIdMap());
}

// ---------------------------------------------------------------- flags

void S_SavePref::RunMainMapAgain(bool status) {
    Prefs::SetInt(N::PlayMainMapAgain, Flag(status));
}
bool S_SavePref::RunMainMapAgain() {
    return IsOne(N::PlayMainMapAgain);
}
void S_SavePref::showFirstPopupMiniGame(bool status) {
    Prefs::SetInt(N::showFirstPopupMiniGame, Flag(status));
}
bool S_SavePref::showFirstPopupMiniGame() {
    return IsOne(N::showFirstPopupMiniGame);
}

void S_SavePref::SetMission(std::string_view s) {
    Prefs::SetString(N::MissionSave, s);
}
std::string S_SavePref::GetMission() {
    // Until a mission is stored, or after ResetMission deletes the key, this gives "Find a way
    // out".
    return Prefs::GetString(N::MissionSave, N::Mission[2]);
}
void S_SavePref::ResetMission() {
    Prefs::DeleteKey(N::MissionSave);
}

bool S_SavePref::GetTutorialTransform() {
    return Prefs::GetInt(N::TutorialTransform, 0) != 0;
}
void S_SavePref::SetTutorialTransform(int value) {
    Prefs::SetInt(N::TutorialTransform, value);
}
void S_SavePref::ShowTutorialSlap(bool status) {
    Prefs::SetInt(N::TutorialSlap, Flag(status));
}
bool S_SavePref::ShowTutorialSlap() {
    return IsOne(N::TutorialSlap);
}

// ---------------------------------------------------------------- unlocked maps

std::vector<int> S_SavePref::GetDataListMapUnlocked() {
    // The remote entry serves only as the default, yet it is fetched on every call because
    // arguments are evaluated first.
    const std::string stored =
        Prefs::GetString(N::MapUnlocked, RemoteConfigManager::GetEntryData(kMapUnlockedEntry));
    std::vector<int> list;
    AppendIntList(stored, '|', list, N::MapUnlocked);
    return list;
}

// Replaces the whole stored list, so to add one map read the list, append and pass it back. {0, 2,
// 5} is stored as "0|2|5", the form the getter splits.
void S_SavePref::SetDataListMapUnlocked(const std::vector<int>& listMap) {
    Prefs::SetString(N::MapUnlocked, fmt::format("{}", fmt::join(listMap, "|")));
}
