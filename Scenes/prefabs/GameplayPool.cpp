/*
 * Sets up the pool manager with two kinds of stock. Explosions and the rocket are handed over as
 * prefabs, closures the pool can run when it needs another copy, while the slap hits are built at
 * once, switched off, as a fixed ring. Burst makes the particle object for both explosions and
 * slaps, so they end the same way: the effect plays once and disables its object.
 */
#include "Scenes/prefabs/GameplayPool.h"

#include <memory>
#include <string>

#include "Scenes/GameLayers.h"
#include "Scripts/Gameplay/Items/S_RocketFly.h"
#include "Scripts/Manager/S_PoolManager.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEffect.h"

using engine::Color;
using engine::Vector3;

namespace {

constexpr float kItemBurstSeconds = 1.0f;
constexpr float kRocketBurstSeconds = 1.2f;
constexpr float kSlapBurstSeconds = 0.5f;
constexpr Color kItemBurstColor{1.0f, 0.75f, 0.3f, 1.0f};
constexpr Color kRocketBurstColor{1.0f, 0.45f, 0.15f, 1.0f};
constexpr Color kSlapBurstColor{1.0f, 1.0f, 0.85f, 1.0f};
// Units a physics step: 50 a second, so a rocket crosses a long stretch in well under
// its five seconds of life.
constexpr float kRocketSpeed = 1.0f;
constexpr int kRocketDamage = 1;
constexpr Vector3 kRocketSize{0.25f, 0.25f, 0.9f};
// Half the 0.9 length along z, which puts the nose on the front face of the centred cube.
constexpr Vector3 kRocketNose{0.0f, 0.0f, 0.45f};
constexpr Color kRocketColor{0.85f, 0.2f, 0.15f, 1.0f};
// Hits that can play at once; one more while all play is dropped, never made.
constexpr int kSlapRing = 4;

engine::Object& Burst(engine::Engine& e, const std::string& name, engine::Transform* parent, float seconds,
                      Color color) {
    engine::Object& o = e.CreateObject(name, parent);
    auto* fx = o.AddComponent<engine::ParticleEffect>();
    fx->duration = seconds;
    fx->loop = false;
    fx->startColor = color;
    // Disabling instead of destroying keeps the object for reuse, and the pointers in
    // ListEffectSlap stay valid.
    fx->stopAction = engine::ParticleStopAction::Disable;
    return o;
}

// The closure holds its own copy of the name as a std::string, so it does not depend on the
// caller's pointer later.
engine::Prefab BurstTemplate(const char* name, float seconds, Color color) {
    return {name, [name = std::string(name), seconds, color](engine::Engine& e, engine::Transform* parent)
                      -> engine::Object& { return Burst(e, name, parent, seconds, color); }};
}

engine::Prefab RocketTemplate() {
    // Made once outside the closure, so rockets from this prefab share the material; recolouring
    // it recolours them together.
    auto paint = std::make_shared<engine::Material>();
    paint->name = "rocket";
    paint->SetColor(kRocketColor);
    return {"Rocket", [paint](engine::Engine& e, engine::Transform* parent) -> engine::Object& {
                engine::Object& o = e.CreateObject("Rocket", parent);
                auto* fly = o.AddComponent<S_RocketFly>();
                fly->speed = kRocketSpeed;
                fly->dmg = kRocketDamage;
                fly->layerTarget = engine::Layers::Bit(GameLayers::Enemy);
                engine::Object& nose = e.CreateObject("Nose", &o.transform());
                nose.transform().SetLocalPosition(kRocketNose);
                fly->posStartFire = &nose.transform();
                engine::Object& body = e.CreateObject("Body", &o.transform());
                // The scale goes on the body alone. On the root it would also shrink the nose
                // offset, from 0.45 to 0.405.
                body.transform().SetLocalScale(kRocketSize);
                body.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube)->SetSharedMaterial(paint);
                return o;
            }};
}

}  // namespace

S_PoolManager& GameplayPool::Build(engine::Engine& e, engine::Transform* parent) {
    engine::Object& o = e.CreateObject("PoolManager", parent);
    auto* pool = o.AddComponent<S_PoolManager>();
    pool->effectExpTemplate = BurstTemplate("EffectExp", kItemBurstSeconds, kItemBurstColor);
    pool->effectExpRocketTemplate = BurstTemplate("EffectExpRocket", kRocketBurstSeconds, kRocketBurstColor);
    pool->rocket = RocketTemplate();
    for (int i = 0; i < kSlapRing; ++i) {
        engine::Object& hit = Burst(e, "EffectSlap", &o.transform(), kSlapBurstSeconds, kSlapBurstColor);
        // Starts switched off, the same state a finished burst ends in.
        hit.SetActive(false);
        pool->ListEffectSlap.push_back(&hit);
    }
    return *pool;
}
