/*
 * Reads the optional arena object field by field into a local entry and moves it to the output at
 * the end. A missing key or a rejected object leaves the output untouched, while a bad size is
 * reported and the entry is still stored.
 */
#include "Scenes/towers/TowerArenaParser.h"

using engine::Json;
using R = TowerJsonReader;

namespace {

constexpr float kMinSide = 0.5f;
constexpr float kMaxSide = 50.0f;
constexpr int kMaxBots = 50;
constexpr int kMaxCheckpoint = 1000;

}  // namespace

void TowerArenaParser::Parse(const Json& root, TowerJsonReader& r, std::optional<TowerArenaEntry>& out) {
    if (!root.is_object()) return;
    auto it = root.find("arena");
    if (it == root.end()) return;
    const std::string path = "/arena";
    if (!r.Object(*it, path, {"id", "center", "size", "posStart", "posStartYaw", "countBot", "afterCheckpoint"}))
        return;
    TowerArenaEntry a;
    r.String(*it, path, "id", a.id);
    r.Vec3(*it, path, "center", a.center);
    if (r.Vec3(*it, path, "size", a.size))
        for (int i = 0; i < 3; ++i)
            if (!(a.size[i] >= kMinSide && a.size[i] <= kMaxSide)) {
                r.issues().Add(R::Child(path, "size"), "every side must be in [0.5, 50]");
                break;
            }
    r.Vec3(*it, path, "posStart", a.posStart);
    r.Number(*it, path, "posStartYaw", a.posStartYaw, -360.0f, 360.0f, false);
    r.Int(*it, path, "countBot", a.countBot, 1, kMaxBots, false);
    r.Int(*it, path, "afterCheckpoint", a.afterCheckpoint, 0, kMaxCheckpoint);
    out = std::move(a);
}
