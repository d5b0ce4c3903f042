#pragma once
// A frame's recorded physics and navigation queries asked again straight of the libraries:
// the scene's boxes in a collision world of the library's own, a capsule per controller
// size, and a navigation query of the library's own on the scene's baked mesh.
// Given the scene's filters for still pieces, the replay is faithful to the step too: the
// movers the scene stepped are placed where each step found them and the library steps
// them (bounds, trigger pairs, contacts, bodies); without, it steps the still boxes only.
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/RawBulletWorld.h"
#include "engine/core/QueryLog.h"

namespace engine {
class Engine;
}

namespace bench {

class RawFrameReplay {
public:
    // The boxes of the scene as they stand now, and its navigation mesh if it has one.
    explicit RawFrameReplay(engine::Engine& engine, const engine::QueryLog::StillFilters* faithful = nullptr);
    ~RawFrameReplay();

    void Replay(const engine::QueryLog& log);

private:
    int CapsuleFor(const engine::QueryLog::Capsule& c);
    void Nav(const engine::QueryLog::Nav& q);
    void Step(const engine::QueryLog& log, std::size_t step);
    int MoverFor(const engine::QueryLog::Mover& m, std::size_t position);

    struct Detour;

    RawBulletWorld world_;
    // Controller sizes seen so far: radius, height, skin.
    std::map<std::tuple<float, float, float>, int> capsules_;
    std::unique_ptr<Detour> nav_;
    bool faithful_ = false;
    // Movers by id, and the order the last step listed them in (the same step after step,
    // so the look-up is mostly one comparison).
    struct Known {
        int index;
        engine::QueryLog::Mover::Shape shape;
        engine::Vector3 size;
        std::int64_t seen;
    };
    std::unordered_map<std::uintptr_t, Known> movers_;
    std::vector<std::pair<std::uintptr_t, Known*>> order_;
    std::vector<Known*> everyMover_;
    std::int64_t stepCount_ = 0;
};

}  // namespace bench
