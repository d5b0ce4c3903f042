/*
 * Keeps an owned flag per skin id, builds the shop grid from those flags, and dresses the player
 * and the preview. LoadCatalogue fills the lists indexed by id; GetDataSkin then reads the saved
 * flags and the worn skin, builds the buttons and puts the skin on, so the catalogue has to be
 * loaded first. A tap wears an available skin at once or raises an offer, with the tapped id
 * waiting in skinSelect. Offers that choose the skin themselves leave it in idSkinReward until
 * UnlockSkinPopup runs. Unlocks change listData first and then save it as text.
 */
#include "Scripts/UI/S_ShopProcess.h"

#include <algorithm>

#include <fmt/format.h>

#include "API/Ads/Scripts/AdManager.h"
#include "Scripts/Gameplay/S_DataConfig.h"
#include "Scripts/Player/S_ChangeCostumePlayerParkour.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_DataShop.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace {
constexpr int kOwned = 1;
// Overwrites a slot of listDataNewSkin once that skin is owned. Slots keep their positions, so
// slot k holds either k or this mark.
constexpr int kWonNewSkin = -1;
}  // namespace

// The boundary n between older and newer ids. Preview hairs take precedence over the catalogue's
// count, so changing listHairs also changes which saved flags count as newer skins.
int S_ShopProcess::CountSkinOld() const {
    return listHairs.empty() ? countSkinOld : static_cast<int>(listHairs.size());
}

void S_ShopProcess::Start() {
    if (S_DataConfig* config = S_DataConfig::Ins) {
        // Text other than these four spellings, including an empty entry, keeps the current
        // isUseNewSkin.
        const std::string& entry = config->getData(kNewSkinEntry);
        if (entry == "True" || entry == "true") isUseNewSkin = true;
        else if (entry == "False" || entry == "false") isUseNewSkin = false;
    }
}

// --- catalogue -----------------------------------------------------------------------------

bool S_ShopProcess::LoadCatalogue(const std::string& path) {
    const std::optional<engine::Json> json = engine::ReadJsonFile(path);
    if (!json || !json->is_object() || !json->contains("older") || !(*json)["older"].is_array()) {
        engine::LogWarning("{}: not a skin catalogue; the shop stays empty", path);
        return false;
    }
    // Cleared only after the file has passed the check: a rejected file leaves the earlier lists
    // as they were, and a second load replaces the skins instead of appending to them.
    avatarSkins.clear();
    listText.clear();
    listDataSkinGirl.clear();
    catalogueHairs.clear();
    catalogueModels.clear();
    // Picture and texture are pushed together, so both lists stay the same length and share the
    // skin id as index; a missing field becomes an empty string.
    auto add = [this](const engine::Json& skin) {
        avatarSkins.push_back(engine::JsonValue<std::string>(skin, "picture", ""));
        listText.push_back(engine::JsonValue<std::string>(skin, "texture", ""));
    };
    for (const engine::Json& skin : (*json)["older"]) {
        // Runs before add, so the current size is the id this skin is about to get: with two skins
        // stored, a girl skin here is recorded as id 2.
        if (engine::JsonValue<std::string>(skin, "base", "boy") == "girl")
            listDataSkinGirl.push_back(static_cast<int>(avatarSkins.size()));
        catalogueHairs.push_back(engine::JsonValue<std::string>(skin, "hair", ""));
        add(skin);
    }
    // Has to sit between the two loops, while avatarSkins holds the older skins alone.
    countSkinOld = static_cast<int>(avatarSkins.size());
    if (json->contains("newer") && (*json)["newer"].is_array())
        for (const engine::Json& skin : (*json)["newer"]) {
            catalogueModels.push_back(engine::JsonValue<std::string>(skin, "model", ""));
            add(skin);
        }
    skinBase = engine::JsonValue<int>(*json, "skinBase", kSkinBase);
    return true;
}

bool S_ShopProcess::LoadShippedCatalogue() {
    return LoadCatalogue(engine::ContentPath("skins.json"));
}

// --- ownership -----------------------------------------------------------------------------

void S_ShopProcess::GetData() {
    // Rebuilds both ownership lists from the saved text, where the position of a flag is the skin
    // id: "1|0|1" owns ids 0 and 2.
    listData.clear();
    listDataNewSkin.clear();
    for (int k = 0; k < kNewSkinSlots; ++k) listDataNewSkin.push_back(k);
    const int n = CountSkinOld();
    const std::string saved = S_SavePref::GetDataSkin();
    std::size_t begin = 0;
    while (begin <= saved.size()) {
        const std::size_t end = std::min(saved.find('|', begin), saved.size());
        const std::string piece = saved.substr(begin, end - begin);
        begin = end + 1;
        // An empty piece takes up no id, so "1||1" gives flags for ids 0 and 1. An empty save
        // yields no flags, and the padding below fills the list with zeros.
        if (piece.empty()) continue;
        char* stop = nullptr;
        const long value = std::strtol(piece.c_str(), &stop, 10);
        if (stop != piece.c_str() + piece.size()) {
            engine::LogWarning("Shop: skin flag '{}' is not a number; counted as not owned", piece);
        }
        const int i = static_cast<int>(listData.size());
        listData.push_back(value == kOwned ? kOwned : 0);
        // Newer skins are tracked by their offset from n: with n = 10, an owned flag at id 12
        // marks slot 2 as won. Offsets from kNewSkinSlots up have no slot.
        if (n > 0 && i >= n && value == kOwned && (i - n) < kNewSkinSlots)
            listDataNewSkin[static_cast<std::size_t>(i - n)] = kWonNewSkin;
    }
    while (static_cast<int>(listData.size()) < CatalogueSize()) listData.push_back(0);
}

// Writes the flags in the form GetData reads, then marks newly owned newer skins as won, so
// GetSkinReward sees the change without a reload.
void S_ShopProcess::SetData() {
    std::string text;
    for (std::size_t i = 0; i < listData.size(); ++i) text += (i ? "|" : "") + fmt::format("{}", listData[i]);
    S_SavePref::SetDataSkin(text);
    const int n = CountSkinOld();
    for (int id = n; id < static_cast<int>(listData.size()); ++id)
        if (listData[static_cast<std::size_t>(id)] == kOwned && id - n < kNewSkinSlots)
            listDataNewSkin[static_cast<std::size_t>(id - n)] = kWonNewSkin;
}

bool S_ShopProcess::IsOwned(int id) const {
    return id >= 0 && id < static_cast<int>(listData.size()) && listData[static_cast<std::size_t>(id)] == kOwned;
}

// --- the grid ------------------------------------------------------------------------------

void S_ShopProcess::GetDataSkin() {
    // The order matters: AddButton reads the flags, isOffAds and idSkinCur to set locks and the
    // selection, so these are settled, and a bad worn id corrected, before BuildGrid runs.
    ++dataBuilds;
    AdManager* ads = AdManager::Ins;
    isOffAds = ads ? ads->IsOffAds() : false;
    GetData();
    idSkinCur = S_SavePref::GetIdSkin();
    // With an empty catalogue only a negative id is corrected, so a valid saved choice is not
    // overwritten just because no skins were loaded.
    if (idSkinCur < 0 || (CatalogueSize() > 0 && idSkinCur >= CatalogueSize())) {
        engine::LogWarning("Shop: the worn skin {} is not in the catalogue; wearing skin 0", idSkinCur);
        idSkinCur = 0;
        S_SavePref::SetIdSkin(0);
    }
    BuildGrid();
    if (playerCostume) playerCostume->SetHair(idSkinCur, IsGirl(idSkinCur), TextOf(idSkinCur));
    SetHairCharactorShop(idSkinCur, IsGirl(idSkinCur));
    if (!holdData) isGetdataDone = true;
}

// Puts the newer skins right after the first two older ones: with n = 4 and six skins the order is
// 0, 1, 4, 5, 2, 3. With new skins off, only the older ids get a place.
void S_ShopProcess::BuildGrid() {
    gridOrder.clear();
    const int n = CountSkinOld();
    const int size = CatalogueSize();
    if (isUseNewSkin) {
        for (int id = 0; id < std::min(2, size); ++id) gridOrder.push_back(id);
        for (int id = n; id < size; ++id) gridOrder.push_back(id);
        for (int id = 2; id < std::min(n, size); ++id) gridOrder.push_back(id);
    } else {
        for (int id = 0; id < std::min(n, size); ++id) gridOrder.push_back(id);
    }
    // Indexed by skin id, not by grid position; ids left out of the grid keep a null entry, which
    // ButtonOf passes on to its callers.
    listButtonsSelectskin.assign(static_cast<std::size_t>(size), nullptr);
    for (int id : gridOrder) AddButton(id);
}

void S_ShopProcess::AddButton(int id) {
    if (!buttonTemplate) return;
    S_DataShop* button = buttonTemplate(centerUi);
    if (!button) return;
    button->idSkin = id;
    if (button->button) button->button->AddListener([this, id] { OnClickSkin(id); });
    if (button->avatarUi) button->avatarUi->sprite = GetUiSkin(id);
    button->SetSelected(id == idSkinCur);
    button->SetLocked(!(IsOwned(id) || isOffAds));
    // Ownership alone decides here: isOffAds unlocks a button but does not reveal a skin from
    // skinBase on.
    if (id >= skinBase) button->gameObject().SetActive(IsOwned(id));
    listButtonsSelectskin[static_cast<std::size_t>(id)] = button;
}

S_DataShop* S_ShopProcess::ButtonOf(int id) const {
    if (id < 0 || id >= static_cast<int>(listButtonsSelectskin.size())) return nullptr;
    return listButtonsSelectskin[static_cast<std::size_t>(id)];
}

void S_ShopProcess::InitSkinInMap(S_MapFirst* map) {
    skinMaps.push_back(map);
}

// --- taps and wearing ----------------------------------------------------------------------

void S_ShopProcess::OnClickSkin(int id) {
    // Stored before the ownership test because UnlockSkin() without arguments takes its skin from
    // here, after the offer has been raised.
    skinSelect = id;
    // With isOffAds set an unowned skin is worn without its flag being changed, so it still counts
    // as unowned for rewards.
    if (IsOwned(id) || isOffAds) {
        Wear(id);
        return;
    }
    if (S_PopupManager::Ins) S_PopupManager::Ins->Rw_UnThisSkin();
}

void S_ShopProcess::Wear(int id) {
    const bool girl = IsGirl(id);
    if (playerCostume) playerCostume->SetHair(id, girl, TextOf(id));
    SetHairCharactorShop(id, girl);
    // The old button is deselected before the new one is selected; the other way round, wearing
    // the current skin again would leave its button unselected.
    if (S_DataShop* old = ButtonOf(idSkinCur)) old->SetSelected(false);
    if (S_DataShop* now = ButtonOf(id)) now->SetSelected(true);
    idSkinCur = id;
    S_SavePref::SetIdSkin(id);
}

void S_ShopProcess::SetHairCharactorShop(int id, bool isGirl) {
    const int n = CountSkinOld();
    // Without preview hairs nothing is shown or hidden, and matPlayer keeps its value.
    if (listHairs.empty()) return;
    auto show = [](engine::Object* o, bool on) {
        if (o) o->SetActive(on);
    };
    if (id < n) {
        for (engine::Object* model : listNewSkins) show(model, false);
        for (int i = 0; i < n; ++i) show(listHairs[static_cast<std::size_t>(i)], i == id);
        if (listBase.size() >= 2) {
            show(listBase[0], !isGirl);
            show(listBase[1], isGirl);
        }
        matPlayer = TextOf(id);
        return;
    }
    // A newer skin is a whole model, found by its offset: with n = 10, id 12 shows model 2. The
    // shared bases are hidden because the model brings its own body.
    for (int k = 0; k < static_cast<int>(listNewSkins.size()); ++k)
        show(listNewSkins[static_cast<std::size_t>(k)], k == id - n);
    for (engine::Object* base : listBase) show(base, false);
}

// LoadCatalogue records only older skins in this list, so the newer ids it loads answer false.
bool S_ShopProcess::IsGirl(int id) const {
    return std::find(listDataSkinGirl.begin(), listDataSkinGirl.end(), id) != listDataSkinGirl.end();
}

std::string S_ShopProcess::TextOf(int id) const {
    if (id < 0 || id >= static_cast<int>(listText.size())) return {};
    return listText[static_cast<std::size_t>(id)];
}

std::string S_ShopProcess::GetTextSkin(int isSKin, bool& isGirl) const {
    isGirl = IsGirl(isSKin);
    return TextOf(isSKin);
}

// --- unlocking -----------------------------------------------------------------------------

void S_ShopProcess::UnLockSin(int id) {
    // Negative ids are ignored. Ids past the end lengthen the list with unowned flags first, so
    // the write below stays in range.
    if (id < 0) return;
    while (static_cast<int>(listData.size()) <= id) listData.push_back(0);
    listData[static_cast<std::size_t>(id)] = kOwned;
    if (S_DataShop* button = ButtonOf(id)) button->SetLocked(false);
    SetData();
}

// Takes ownership first and then wears the skin, so both the flags and the worn id are saved.
void S_ShopProcess::UnlockSkinSelect(int idSKin) {
    UnLockSin(idSKin);
    Wear(idSKin);
}

void S_ShopProcess::UnlockSkin() {
    UnlockSkinSelect(skinSelect);
}

// Relies on GetUiSkin() or GetSkinVip having chosen idSkinReward beforehand. The button is also
// activated, because AddButton hides unowned skins from skinBase on.
void S_ShopProcess::UnlockSkinPopup() {
    UnlockSkinSelect(idSkinReward);
    if (S_DataShop* button = ButtonOf(idSkinReward)) button->gameObject().SetActive(true);
}

void S_ShopProcess::UnlockSkinItem(int idSkin, bool isSpecial) {
    // A special pickup counts from the first newer skin: with n = 10, idSkin 2 unlocks id 12.
    UnlockSkinSelect(idSkin + (isSpecial ? CountSkinOld() : 0));
}

// Owns the next unowned skins; past the end of the list it pads with owned entries while
// the grid has slots for them.
void S_ShopProcess::UnlockSkin(int countSkinUnLock) {
    // Counts only flags it actually turns: from 1, 0, 1, 0 a count of 2 unlocks ids 1 and 3. It
    // stops early when the catalogue runs out, saves once at the end and does not change the worn
    // skin.
    int unlocked = 0;
    for (int id = 0; unlocked < countSkinUnLock; ++id) {
        if (id >= CatalogueSize()) break;
        if (id >= static_cast<int>(listData.size())) listData.push_back(0);
        if (listData[static_cast<std::size_t>(id)] != 0) continue;
        listData[static_cast<std::size_t>(id)] = kOwned;
        if (S_DataShop* button = ButtonOf(id)) button->SetLocked(false);
        ++unlocked;
    }
    SetData();
}

bool S_ShopProcess::IsUnlockFull() const {
    // Flags shorter than the catalogue mean that some skins have no flag yet, which counts as not
    // full. An empty catalogue with no flags answers true.
    if (static_cast<int>(listData.size()) < CatalogueSize()) return false;
    return std::none_of(listData.begin(), listData.end(), [](int flag) { return flag == 0; });
}

// Chooses a random unowned skin for an offer, remembers it in idSkinReward for UnlockSkinPopup and
// returns its picture.
std::string S_ShopProcess::GetUiSkin() {
    while (static_cast<int>(listData.size()) < CatalogueSize()) listData.push_back(0);
    const int n = CountSkinOld();
    // Skins from skinBase on are left to GetSkinVip: with skinBase 18 and 20 skins, ids 0 to 17
    // are considered. With new skins off the limit is the older count instead.
    int limit = std::min(skinBase, CatalogueSize());
    if (!isUseNewSkin && static_cast<int>(listData.size()) >= n) limit = n;
    std::vector<int> candidates;
    for (int id = 0; id < limit; ++id)
        if (!IsOwned(id)) candidates.push_back(id);
    // When every candidate is owned the choice falls back to skin 0, so the caller still gets that
    // skin's picture.
    idSkinReward = candidates.empty() ? 0
                                      : candidates[static_cast<std::size_t>(
                                            engine::Random::Range(0, static_cast<int>(candidates.size())))];
    return GetUiSkin(idSkinReward);
}

std::string S_ShopProcess::GetUiSkin(int idSkin) const {
    if (idSkin < 0 || idSkin >= CatalogueSize()) return {};
    return avatarSkins[static_cast<std::size_t>(idSkin)];
}

// Takes the lowest unowned id from skinBase on, not a random one. An empty result leaves
// idSkinReward at its earlier choice, so callers need to test the string before unlocking.
std::string S_ShopProcess::GetSkinVip() {
    for (int id = skinBase; id < CatalogueSize(); ++id) {
        if (IsOwned(id)) continue;
        idSkinReward = id;
        return GetUiSkin(id);
    }
    return {};
}

// Guarded: an empty list of skins still to win answers -1.
int S_ShopProcess::GetSkinReward() const {
    // The result is an offset from n, the form UnlockSkinItem takes with isSpecial, and not a skin
    // id. Drawing a slot already won also gives -1.
    if (listDataNewSkin.empty()) return -1;
    return listDataNewSkin[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(listDataNewSkin.size())))];
}
