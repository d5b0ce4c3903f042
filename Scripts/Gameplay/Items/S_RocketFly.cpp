#include "Scripts/Gameplay/Items/S_RocketFly.h"

void S_RocketFly::SetDataFire(std::span<const engine::Vector3> positions) {
    listPostMove.assign(positions.begin(), positions.end());
}
