#pragma once
// A frame's recorded physics and navigation queries asked again straight of the libraries:
// the scene's boxes in a collision world of the library's own, a capsule per controller
// size, and a navigation query of the library's own on the scene's baked mesh.
#include <map>
#include <memory>
#include <tuple>

#include "bench/RawBulletWorld.h"
#include "engine/core/QueryLog.h"

namespace engine {
class Engine;
}

namespace bench {

class RawFrameReplay {
public:
    // The boxes of the scene as they stand now, and its navigation mesh if it has one.
    explicit RawFrameReplay(engine::Engine& engine);
    ~RawFrameReplay();

    void Replay(const engine::QueryLog& log);

private:
    int CapsuleFor(const engine::QueryLog::Capsule& c);
    void Nav(const engine::QueryLog::Nav& q);

    struct Detour;

    RawBulletWorld world_;
    // Controller sizes seen so far: radius, height, skin.
    std::map<std::tuple<float, float, float>, int> capsules_;
    std::unique_ptr<Detour> nav_;
};

}  // namespace bench
