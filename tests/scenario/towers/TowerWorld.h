#pragma once
// A scene holding one built tower and the real player at its start, for the tower scenarios.
#include "Scenes/PlayerPrefab.h"
#include "Scenes/towers/TowerBuilder.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/testing/TestWorld.h"


struct TowerWorld {
    explicit TowerWorld(const TowerData& tower) {
        engine.BeginBatch();
        engine::Object& root = engine.CreateObject(S_ConstName::MainScene);
        TowerIssues issues;
        build = *TowerBuilder::Build(engine, tower, issues, &root.transform());
        hub = S_GameManager::Instance();
        hub->SetPlayerAbleToMove(true);
        PlayerPrefabOptions options;
        options.position = build.levelData.startPos;
        options.mainScene = &root.transform();
        player = PlayerPrefab::Build(engine, options);
        player.WireHub(*hub);
        engine.EndBatch();
        world.Frames(3);
    }

    engine::Vector3 Feet() const { return player.body->transform().position(); }

    engine::testing::TestWorld world;
    engine::Engine& engine = world.engine();
    TowerBuild build;
    S_GameManager* hub = nullptr;
    PlayerPrefab player;
};

