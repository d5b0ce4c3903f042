// Racers from the real template in a map's life: spawn zones fill the map's activity
// slots one racer every 2 s, racers that die come back through the map controller, a
// racer without an order is handed back rather than lost, and winners stay on.
#include <gtest/gtest.h>

#include <vector>

#include "Scenes/GameLayers.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_AiProcessState.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Enemy/S_PointCheck.h"
#include "Scripts/Enemy/S_PointManager.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "scenario/enemy/RacerCourse.h"

using engine::Vector3;
using racers::RacerCourse;
using racers::Station;

namespace {

// A map of two spawn zones at the open station's start: their racers walk to z 10 (or 9,
// as orders miss), where a steering point sends them running on towards a dead zone.
struct RacerMap {
    RacerCourse course;
    S_MapController* map = nullptr;
    std::vector<RacerParts> pool;
    std::vector<int> placements;

    explicit RacerMap(bool finishBeforeTheDeadZone = false) {
        engine::Engine& e = course.engine;
        engine::Transform& walkTo = course.Marker(Vector3(Station::Open, 0.0f, 10.0f));
        e.BeginBatch();
        map = e.CreateObject("Map").AddComponent<S_MapController>();
        for (int i = 0; i < 2; ++i) {
            auto* zone = e.CreateObject("Zone").AddComponent<S_PointManager>();
            zone->transform().SetPosition(Vector3(Station::Open, 0.0f, 0.0f));
            MC_InforPoin order;
            order.stateMove = stateMove::ToMove;
            order.target = &walkTo;
            zone->InforPoins = {order};
            zone->randomPos = 2.0f;
            map->listPointMangers.push_back(zone);
        }
        for (int i = 0; i < map->MaxAiActivity; ++i) {
            pool.push_back(RacerPrefab::Build(e));
            pool.back().root->SetActive(false);
            map->aiControllers.push_back(pool.back().controller);
        }
        e.EndBatch();
        placements.assign(pool.size(), 0);
        // Volumes off the probes' layers, so the runners do not jump them.
        auto& steer = course.Box("Steer", Vector3(Station::Open, 1.5f, 10.0f), Vector3(20.0f, 3.0f, 4.0f),
                                 GameLayers::HitObject, nullptr, true);
        auto* point = steer.AddComponent<S_PointCheck>();
        point->typeAiMove = MC_typeAiMove::AutoMove;
        point->InforPoins = {MC_InforPoin{}};
        if (finishBeforeTheDeadZone)
            course.Box("Finish", Vector3(Station::Open, 1.5f, 40.0f), Vector3(20.0f, 3.0f, 2.0f), GameLayers::HitObject,
                       S_ConstName::WinEnemy, true);
        course.Box("Dead", Vector3(Station::Open, 1.5f, 60.0f), Vector3(20.0f, 3.0f, 2.0f), GameLayers::HitObject,
                   S_ConstName::DeadZone, true);
        course.Box("Stop", Vector3(Station::Open, 5.0f, 62.0f), Vector3(20.0f, 10.0f, 1.0f), GameLayers::Ground);
        course.world.Frames(1);
    }

    int Active() const {
        int n = 0;
        for (const RacerParts& r : pool) n += r.root->activeSelf() ? 1 : 0;
        return n;
    }

    // Runs, counting each racer's turns from pooled to active.
    void Play(float seconds, int* mostActive = nullptr) {
        std::vector<bool> was(pool.size());
        for (std::size_t i = 0; i < pool.size(); ++i) was[i] = pool[i].root->activeSelf();
        const double end = course.engine.time().time + seconds;
        while (course.engine.time().time < end) {
            course.world.Frames(1);
            for (std::size_t i = 0; i < pool.size(); ++i) {
                const bool now = pool[i].root->activeSelf();
                if (now && !was[i]) ++placements[i];
                was[i] = now;
            }
            if (mostActive) *mostActive = std::max(*mostActive, Active());
        }
    }
};

}  // namespace

TEST(RacerMap, ZonesFillTheSlotsAndRacersThatDieComeBackThroughTheMap) {
    RacerMap m;
    m.map->SetOnCheckPoint(1);
    int most = 0;
    m.Play(40.0f, &most);
    EXPECT_EQ(most, m.map->MaxAiActivity);
    for (std::size_t i = 0; i < m.pool.size(); ++i) {
        EXPECT_TRUE(m.pool[i].controller->IsRegister) << i;
        EXPECT_GE(m.placements[i], 3) << "racer " << i << " ran, died in the dead zone and came back";
    }
    EXPECT_GE(m.map->countAiActivity, m.Active()) << "every active racer holds a slot";
    EXPECT_LE(m.map->countAiActivity, m.map->MaxAiActivity);
}

TEST(RacerMap, ARacerGivenNoOrderIsHandedBackAndPlacedAgain) {
    RacerMap m;
    m.map->SetOnCheckPoint(1);
    ASSERT_TRUE(m.course.world.FramesUntil([&] { return m.Active() == 1; }, 60 * 3));
    RacerParts* first = nullptr;
    for (RacerParts& r : m.pool)
        if (r.root->activeSelf()) first = &r;
    const int slots = m.map->countAiActivity;
    first->controller->SetStateMove(nullptr);
    EXPECT_FALSE(first->root->activeSelf());
    EXPECT_EQ(m.map->countAiActivity, slots - 1) << "its slot is free again";
    EXPECT_TRUE(m.course.world.FramesUntil([&] { return first->root->activeSelf(); }, 60 * 2))
        << "placed again within a second";
}

TEST(RacerMap, WinnersRunThroughTheDeadZoneAndStay) {
    RacerMap m(true);
    m.map->SetOnCheckPoint(1);
    m.Play(20.0f);
    for (const RacerParts& r : m.pool) {
        EXPECT_TRUE(r.state->isWin);
        EXPECT_FALSE(r.state->isDie);
        EXPECT_TRUE(r.root->activeSelf());
    }
}
