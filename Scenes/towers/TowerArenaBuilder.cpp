/*
 * Builds the trigger that sends a player into the mini game, and the course inside an arena
 * variant. BuildEntry puts a gate and a TelePlayer on one trigger volume. Furnish runs a
 * short-lived Furnisher whose steps share one ArenaCourse: Doll stores the doll and the finish,
 * Rivals hands that doll to the bots it creates, and Watch takes both, so these three must run in
 * that order. Box adds the landing point to turn course coordinates into world ones.
 */
#include "Scenes/towers/TowerArenaBuilder.h"

#include <memory>
#include <string>

#include "Scenes/GameLayers.h"
#include "Scenes/towers/TowerArenaBot.h"
#include "Scenes/towers/TowerArenaGate.h"
#include "Scenes/towers/TowerArenaWatch.h"
#include "Scenes/towers/TowerLook.h"
#include "Scripts/Gameplay/S_MiniGame2.h"
#include "Scripts/Gameplay/TelePlayer.h"
#include "Scripts/S_ConstName.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Graphic.h"

using engine::Object;
using engine::Transform;
using engine::Vector3;

namespace {

// The course, in the variant's own space (the landing point at the origin).
constexpr float kWidth = 16.0f;
constexpr float kFloorBefore = 6.0f;
constexpr float kFloorAfter = 8.0f;
constexpr float kFloorThickness = 1.0f;
constexpr float kDollAhead = 4.0f;   // past the course end
constexpr float kDollHeight = 4.0f;
constexpr float kDollWidth = 1.5f;
constexpr float kDollDepth = 1.0f;
constexpr float kEyeForward = 0.5f;  // on the doll's face, which looks down the course when it watches
constexpr float kLampSide = 0.8f;
constexpr float kClockAbove = 1.0f;
constexpr float kLampAside = 3.0f;
constexpr float kEyeRise = 3.2f;
constexpr float kEyeApart = 0.4f;
constexpr float kBotSpacing = 1.4f;
constexpr float kBotStartBack = 1.5f;  // behind the landing line
constexpr float kBotSpeedLow = 2.5f;
constexpr float kBotSpeedHigh = 4.0f;
constexpr int kBotSpeedSteps = 4;
const Vector3 kRivalSize{0.6f, 1.8f, 0.6f};
constexpr float kEntryEffectHeight = 0.2f;
constexpr const char* kEntryMaterial = "arena_portal";
constexpr float kBurstSide = 2.0f;
constexpr float kBurstHeight = 3.0f;
// Walls of the ring, pillars, bridges.
constexpr float kWallHeight = 1.5f;
constexpr float kWallThickness = 1.0f;
constexpr float kPillarSide = 1.2f;
constexpr float kPillarInset = 1.0f;
constexpr float kPillarFirst = 8.0f;
constexpr float kPillarGap = 9.0f;
// Rows stand at z = 8, 17, 26 and 35, which keeps the last one short of the course end at 40.
constexpr int kPillarRows = 4;
constexpr float kBridgeWidth = 6.0f;
constexpr float kIslandGap = 3.0f;

constexpr const char* kSongs[] = {"minigame_song_1", "minigame_song_2", "minigame_song_3"};

class Furnisher {
public:
    Furnisher(engine::Engine& e, Object& variant, const Vector3& landing)
        : e_(e), variant_(variant), landing_(landing) {}

    ArenaCourse Run(int style) {
        Floor(style);
        Doll();
        Rivals();
        Watch();
        return c_;
    }

private:
    // Makes a new material on each call with nothing but its name set, so two boxes of the same
    // name do not share an instance.
    engine::MaterialPtr Material(const char* name) {
        auto m = std::make_shared<engine::Material>();
        m->name = name;
        return m;
    }

    // `at` is measured from the landing point and becomes the object's world position. `look`
    // shifts the drawn child alone: the collider of a solid box stays centred on `at`, so a solid
    // box with a non-zero look would collide away from where it is drawn.
    Object& Box(const std::string& name, const Vector3& at, const Vector3& size, const char* material, bool solid,
                const Vector3& look = Vector3(0.0f)) {
        Object& o = e_.CreateObject(name, &variant_.transform());
        o.transform().SetPosition(landing_ + at);
        TowerLook::Box(e_, o, size, look, Material(material));
        if (solid) {
            o.SetLayer(GameLayers::Ground);
            o.AddComponent<engine::BoxCollider>()->SetSize(size);
        }
        return o;
    }

    // The centre is sunk by half the thickness, which puts the walking surface exactly at the
    // landing height, y = 0 in course coordinates.
    void Slab(const std::string& name, float z0, float z1, float width) {
        Box(name, Vector3(0.0f, -kFloorThickness * 0.5f, (z0 + z1) * 0.5f), Vector3(width, kFloorThickness, z1 - z0),
            "arena_floor", true);
    }

    void Floor(int style) {
        // From 6 behind the landing point to 40 + 8 + 4 = 52 ahead of it, 58 in total, so the
        // floor runs on behind the doll at 44.
        const float z0 = -kFloorBefore, z1 = TowerArenaBuilder::kCourseLength + kFloorAfter + kDollAhead;
        if (style == 2) {
            // Three islands; the bridges between them are as wide as the rivals' line.
            const float third = (z1 - z0) / 3.0f;
            for (int i = 0; i < 3; ++i) {
                const float a = z0 + third * static_cast<float>(i), b = a + third;
                // Half the gap is cut from each inner edge, while the two outer edges keep the
                // full floor's ends. A third is 58 / 3 = 19.33, so the first island runs from -6
                // to 11.83, its bridge from 11.83 to 14.83, and the second island starts at 14.83.
                Slab("Island" + std::to_string(i + 1), i == 0 ? a : a + kIslandGap * 0.5f,
                     i == 2 ? b : b - kIslandGap * 0.5f, kWidth);
                if (i < 2) Slab("Bridge" + std::to_string(i + 1), b - kIslandGap * 0.5f, b + kIslandGap * 0.5f, kBridgeWidth);
            }
            return;
        }
        Slab("Floor", z0, z1, kWidth);
        const float mid = (z0 + z1) * 0.5f, length = z1 - z0;
        if (style == 0) {
            // Wall centres lie at x = 8.5 either side, so their inner faces are flush with the
            // floor's edges at 8 and take no width from the course.
            for (float side : {-1.0f, 1.0f})
                Box(side < 0 ? "WallLeft" : "WallRight",
                    Vector3(side * (kWidth + kWallThickness) * 0.5f, kWallHeight * 0.5f, mid),
                    Vector3(kWallThickness, kWallHeight, length), "arena_wall", true);
            return;
        }
        // The pillars are as tall as the doll and centred at x = 7 either side, one unit in from
        // the floor's edge.
        for (int i = 0; i < kPillarRows; ++i)
            for (float side : {-1.0f, 1.0f})
                Box("Pillar",
                    Vector3(side * (kWidth * 0.5f - kPillarInset), kDollHeight * 0.5f,
                            kPillarFirst + kPillarGap * static_cast<float>(i)),
                    Vector3(kPillarSide, kDollHeight, kPillarSide), "arena_pillar", true);
    }

    void Doll() {
        const float end = TowerArenaBuilder::kCourseLength;
        Object& o = e_.CreateObject("MiniGame2", &variant_.transform());
        o.transform().SetPosition(landing_);
        auto* doll = o.AddComponent<S_MiniGame2>();
        doll->aus = o.AddComponent<engine::AudioSource>();
        Object& start = e_.CreateObject("CourseStart", &o.transform());
        Object& finish = e_.CreateObject("CourseEnd", &o.transform());
        // Local to the MiniGame2 object, which stands on the landing point, so the finish ends up
        // 40 ahead of it.
        finish.transform().SetLocalPosition(Vector3(0.0f, 0.0f, end));
        doll->pointChecks = {&start.transform(), &finish.transform()};
        Object& toy = Box("Doll", Vector3(0.0f, kDollHeight * 0.5f, end + kDollAhead),
                          Vector3(kDollWidth, kDollHeight, kDollDepth), "arena_doll", false);
        doll->toyMiniGame = &toy.transform();
        Eyes(*doll, toy);
        Lamps(*doll, end + kDollAhead);
        Object& clock = e_.CreateObject("Countdown", &toy.transform());
        clock.transform().SetLocalPosition(Vector3(0.0f, kDollHeight * 0.5f + kClockAbove, 0.0f));
        doll->timeTxt = clock.AddComponent<engine::Text>();
        const engine::SoundBank& bank = e_.GetSubsystem<engine::Audio>().bank();
        for (const char* name : kSongs) doll->listAudios.push_back(bank.Find(name));
        doll->audiolaser = bank.Find("laser");
        doll->SetRunAudioMiniGame(true);
        c_.doll = doll;
        c_.finish = &finish.transform();
    }

    void Eyes(S_MiniGame2& doll, Object& toy) {
        for (float side : {-1.0f, 1.0f}) {
            Object& eye = e_.CreateObject("Eye", &toy.transform());
            // The toy's origin is its middle, so a height measured from the floor loses half the
            // doll: 3.2 - 2.0 = 1.2 above the centre. Being children of the toy, the eyes turn
            // with it.
            eye.transform().SetLocalPosition(Vector3(side * kEyeApart, kEyeRise - kDollHeight * 0.5f, kEyeForward));
            eye.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube)->SetSharedMaterial(Material("laser"));
            eye.SetActive(false);
            doll.eyes.push_back(&eye.transform());
        }
    }

    // One lamp either side of the doll; materials 0 and 1 dress the first, 3 and 2 the second.
    void Lamps(S_MiniGame2& doll, float z) {
        for (std::size_t i = 0; i < doll.trafficLights.size(); ++i) {
            const float side = i == 0 ? -1.0f : 1.0f;
            Object& lamp = Box("Lamp", Vector3(side * kLampAside, kDollHeight, z), Vector3(kLampSide), "lamp_green", false);
            // The renderer is looked up through the children because Box draws with a child
            // object, not with the lamp object itself.
            doll.trafficLights[i] = lamp.GetComponentInChildren<engine::MeshRenderer>();
        }
        doll.trafficMats = {Material("lamp_green"), Material("lamp_red"), Material("lamp_red"), Material("lamp_green")};
    }

    void Rivals() {
        const float end = TowerArenaBuilder::kCourseLength;
        for (int i = 0; i < TowerArenaBuilder::kBots; ++i) {
            // Either side of the player's line, never on it.
            const int k = i / 2 + 1;
            // Pairs spread outward: i = 0 and 1 give k = 1 and x = -1.4 and 1.4, while i = 8 and 9
            // give k = 5 and x = -7 and 7. That still fits the floor's half width of 8; more bots
            // or wider spacing may not.
            const float x = (i % 2 == 0 ? -1.0f : 1.0f) * kBotSpacing * static_cast<float>(k);
            // The rival's place is its feet; its look stands on them.
            Object& o = Box("Rival" + std::to_string(i + 1), Vector3(x, 0.0f, -kBotStartBack), kRivalSize,
                            "arena_rival", false, Vector3(0.0f, kRivalSize.y * 0.5f, 0.0f));
            auto* bot = o.AddComponent<TowerArenaBot>();
            bot->doll = c_.doll;
            // Box has already placed the object in the world, so this start and the goal below are
            // both world points at landing height with the same x.
            bot->from = o.transform().position();
            bot->to = landing_ + Vector3(x, 0.0f, end);
            const float step = static_cast<float>(i % kBotSpeedSteps) / static_cast<float>(kBotSpeedSteps - 1);
            // Steps of 0, 1/3, 2/3 and 1 give speeds of 2.5, 3.0, 3.5 and 4.0, and the fifth rival
            // starts again at 2.5.
            bot->speed = kBotSpeedLow + (kBotSpeedHigh - kBotSpeedLow) * step;
            c_.bots.push_back(bot);
        }
    }

    void Watch() {
        // Added to the variant itself, so switching the variant on enables the watch, which then
        // resets its list for the new visit.
        auto* watch = variant_.AddComponent<TowerArenaWatch>();
        watch->doll = c_.doll;
        watch->bots = c_.bots;
        Object& burst = e_.CreateObject("LaserBurst", &variant_.transform());
        burst.tag = S_ConstName::DeadZone;
        auto* volume = burst.AddComponent<engine::BoxCollider>();
        volume->SetSize(Vector3(kBurstSide, kBurstHeight, kBurstSide));
        volume->SetIsTrigger(true);
        // Starts off, since an active volume with this tag would sit at the variant from the
        // start; the watch moves it before switching it on.
        burst.SetActive(false);
        watch->burst = &burst;
    }

    engine::Engine& e_;
    Object& variant_;
    Vector3 landing_;
    ArenaCourse c_;
};

}  // namespace

TelePlayer* TowerArenaBuilder::BuildEntry(engine::Engine& e, const TowerData& t, Transform& root) {
    // A tower without an arena entry is valid and gives null, so callers must check the result.
    if (!t.objects.arena) return nullptr;
    const TowerArenaEntry& a = *t.objects.arena;
    Object& o = e.CreateObject(a.id, &root);
    o.transform().SetPosition(t.WorldPoint(a.center));
    auto* volume = o.AddComponent<engine::BoxCollider>();
    volume->SetSize(a.size);
    volume->SetIsTrigger(true);
    // The glow on the entry's floor, which goes out once the entry is spent.
    auto glow = std::make_shared<engine::Material>();
    glow->name = kEntryMaterial;
    // The offset lowers the strip to the bottom of the volume: with a height of 3 it is (0.2 - 3)
    // / 2 = -1.4, so the strip spans -1.5 to -1.3 around the centre.
    engine::Object& effect = TowerLook::Box(e, o, Vector3(a.size.x, kEntryEffectHeight, a.size.z),
                                            Vector3(0.0f, (kEntryEffectHeight - a.size.y) * 0.5f, 0.0f), glow)
                                 ->gameObject();
    // A child of the root rather than of the entry, with its own world position and yaw.
    Object& back = e.CreateObject(a.id + "PosStart", &root);
    back.transform().SetPositionAndRotation(t.WorldPoint(a.posStart), engine::Euler(Vector3(0.0f, a.posStartYaw, 0.0f)));
    // The gate first: the count is in place before the entry sends the player in.
    auto* gate = o.AddComponent<TowerArenaGate>();
    gate->countBot = a.countBot;
    auto* entry = o.AddComponent<TelePlayer>();
    entry->posStart = &back.transform();
    entry->effect = &effect;
    entry->indexMap = t.mapId;
    // Set last because the entry did not exist when the gate was added; until then the gate
    // ignores whoever touches it.
    gate->entry = entry;
    return entry;
}

ArenaCourse TowerArenaBuilder::Furnish(engine::Engine& e, Object& variant, const Vector3& landing, int style) {
    return Furnisher(e, variant, landing).Run(style);
}
