#pragma once
// The small tower fixture with two devices and an arena entry placed off its route (which
// runs along x = 0): a looping lamp post whose finishing gate slides up and whose start
// flap turns, and a breakable wall whose post is tapped; their events call each other.
#include "engine/core/Json.h"
#include "game/towers/TowerObjectFixture.h"

namespace towerdevices {

using engine::Json;

inline Json Devices() {
    return Json::parse(R"([
      {"id": "lever01", "typeItem": "Rotation", "center": [3, 1.75, 12], "size": [1, 2.5, 0.4], "isLoop": true,
       "typeMainItem": "turnLight", "colorStart": [1, 0, 0, 1], "colorTarget": [0, 0, 1, 1], "nameAudio": "interact",
       "partner": "breaker01", "material": "lever",
       "parts": [{"id": "gate01", "kind": "move", "pivot": [3, 2, 14.5], "size": [1.5, 4, 0.5], "target": [3, 6.5, 14.5],
                  "timeRo": 0.5, "ease": "InOutQuad", "nameAudio": "door_lift", "material": "gate"},
                 {"id": "flap01", "kind": "rotation", "role": "start", "pivot": [3, 0.1, 10], "offset": [0, 0, 1],
                  "size": [1, 0.2, 2], "solid": false, "target": [-90, 0, 0], "material": "flap"}],
       "actionFinish": [{"target": "lever01", "member": "FinishLoop"}, {"target": "breaker01", "member": "ShowTutorial"}]},
      {"id": "breaker01", "typeItem": "Attack", "center": [-3, 1.75, 3], "size": [1, 2.5, 0.4], "click": true,
       "hint": [-3, 4, 4.5], "material": "post",
       "parts": [{"id": "bricks01", "kind": "smash", "pivot": [-3, 2, 4.5], "size": [1.5, 4, 0.5],
                  "nameAudio": "explo_wall", "material": "bricks"}],
       "actionStart": [{"target": "flap01", "member": "Hide"}]}])");
}

inline Json Arena() {
    return Json::parse(R"({"id": "arena01", "center": [-3, 1.5, 12.5], "size": [1.6, 3, 2], "posStart": [-1.5, 0, 12.5],
                           "posStartYaw": 90, "countBot": 3, "afterCheckpoint": 0})");
}

inline Json WithDevices() {
    Json t = towerobjects::SmallTower();
    t["devices"] = Devices();
    t["arena"] = Arena();
    return t;
}

}  // namespace towerdevices
