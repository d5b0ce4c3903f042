#pragma once
// A steering trigger inside a spawn zone: a racer entering it obeys one of its orders,
// or switches to a forward run with a sideways drift.
#include <vector>

#include "Scripts/Enemy/MC_InforPoin.h"
#include "Scripts/Enemy/MC_typeAiMove.h"
#include "engine/core/Component.h"

class S_PointCheck : public engine::Component {
public:
    std::vector<MC_InforPoin> InforPoins;
    MC_typeAiMove typeAiMove = MC_typeAiMove::MoveFromPoint;
    int IdPoinCheck = 0;

    void OnTriggerEnter(engine::Collider& other) override;
};
