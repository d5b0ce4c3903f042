#pragma once
// The game scene's gameplay pool: the templates of the item and rocket explosions and of
// the player's rocket, and the ring of slap hits. Effects are one-shot particle bursts
// that switch themselves off when they end, which frees them for the pool again.
namespace engine {
class Engine;
class Transform;
}  // namespace engine

class S_PoolManager;

namespace GameplayPool {

S_PoolManager& Build(engine::Engine& engine, engine::Transform* parent);

}  // namespace GameplayPool
