/*
 * Registers each layer number under its name, which must happen before code looks a layer up by
 * name.
 */
#include "Scenes/GameLayers.h"

void GameLayers::Define() {
    engine::Layers::Define(Ground, "Ground");
    engine::Layers::Define(Player, "Player");
    engine::Layers::Define(Obstacle, "Obstacle");
    engine::Layers::Define(Item, "Item");
    engine::Layers::Define(Clamb, "Clamb");
    engine::Layers::Define(HitObject, "HitObject");
    engine::Layers::Define(Enemy, "Enemy");
}
