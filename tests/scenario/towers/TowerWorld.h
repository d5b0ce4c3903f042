/*
 * Builds a tower under a main scene root, places the player at the tower's start, wires the player
 * to the game hub and runs three frames before the test gets control. The scene is made inside one
 * engine batch, and the player comes after the tower because its start position is taken from the
 * build. Tests therefore see a world that has already moved a little.
 */
#pragma once
// A scene holding one built tower and the real player at its start, for the tower scenarios.
#include "Scenes/PlayerPrefab.h"
#include "Scenes/towers/TowerBuilder.h"
#include "Scenes/towers/TowerFile.h"
#include "engine/core/ContentPath.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/testing/TestWorld.h"


// The shipped Gust tower, read once.
inline const TowerData& GustTower() {
    static const TowerData tower = [] {
        TowerIssues issues;
        return *TowerFile::LoadTower(engine::ContentPath("towers/tower1.json"), issues);
    }();
    return tower;
}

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
    // Initialised from world, so it must stay declared after it: members are constructed in
    // declaration order.
    engine::Engine& engine = world.engine();
    TowerBuild build;
    S_GameManager* hub = nullptr;
    PlayerPrefab player;
};

