/*
 * Switches a checkpoint marker between its two looks and hands out its id and mission text.
 */
#include "Scripts/Player/S_PointCheckOrder.h"

#include "Scripts/S_ConstName.h"
#include "engine/graphics/Renderer.h"

void S_PointCheckOrder::GetKey() {
    TurnCheckpoint(true);
}

void S_PointCheckOrder::TurnCheckpoint(bool isTurn) {
    isReached = isTurn;
    const auto& material = listMaterials[isTurn ? 1 : 0];
    if (renderCheckPoint && material) renderCheckPoint->SetSharedMaterial(material);
}

void S_PointCheckOrder::GetDataCheckPoint(int& idOrder, std::string& mission) const {
    idOrder = order;
    // The cast would turn a negative index into a huge one, so the single bound check covers both
    // ends.
    const auto index = static_cast<std::size_t>(Mission);
    mission = index < S_ConstName::Mission.size() ? std::string(S_ConstName::Mission[index]) : std::string();
}
