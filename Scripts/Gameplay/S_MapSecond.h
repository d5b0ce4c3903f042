/*
 * Satisfies the map interface with empty bodies, so callers can use this root like another;
 * GetRocket gives null, which callers must expect.
 */
#pragma once
// A map root variant whose operations do nothing.
#include "Scripts/Gameplay/S_MapBase.h"
#include "engine/core/Component.h"

class S_MapSecond : public engine::Component, public S_MapBase {
public:
    void TurnOnTutorial() override {}
    void RunActionMap(S_ActionGame* action) override {}
    void TurnZone(int idCheckPoint) override {}
    engine::Object* GetRocket() const { return nullptr; }
    void ResetItem(int id) {}
    void TurnLight() {}
    void TurnOffFullMap() {}
};
