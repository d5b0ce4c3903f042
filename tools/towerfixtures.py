#!/usr/bin/env python3
"""Writes the tower test fixtures: one small valid tower with every kind of obstacle,
and copies of it broken one way each (tests/game/towers/fixtures/)."""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import towergen  # noqa: E402

OUT = os.path.join(towergen.ROOT, "tests", "game", "towers", "fixtures")


def small():
    t = towergen.Tower(0, "test")
    sections = [
        ["Overcome_obstacles", ("floor", 6), ("gap", 2.5), ("ledge", 3.0), ("slide_bar",), ("climb_wall", 6.0)],
        ["Find_a_way_out", ("platform", 12.0), ("fan", 6.0), ("jump_pad", 8.0), ("teleport", 12.0, 4.0)],
    ]
    d = t.data("Test Tower", sections, spiral=False)
    # The map controller's zone table hands out zones up to 15 from the first checkpoints on.
    own = len(d["zones"])
    while len(d["zones"]) < 16:
        z = copy.deepcopy(d["zones"][len(d["zones"]) % own])
        z["id"] = "zone%02d" % (len(d["zones"]) + 1)
        z["triggers"] = []
        d["zones"].append(z)
    return d


def route(d, cp, move):
    return next(s for s in d["checkpoints"][cp]["route"] if s["move"] == move)


def broken(base):
    """name -> (how it breaks, the copy)"""
    out = {}

    def case(name, change):
        d = copy.deepcopy(base)
        change(d)
        out[name] = d

    case("unknown_key", lambda d: d["pieces"][0].update(colour="red"))
    case("wrong_type", lambda d: d.update(mapId="zero"))
    case("missing_field", lambda d: d["checkpoints"][0].pop("respawn"))
    case("out_of_range", lambda d: d["platforms"][0].update(speed=500.0))
    case("unknown_move", lambda d: d["checkpoints"][0]["route"][0].update(move="fly"))
    case("bad_version", lambda d: d.update(version="2.0"))
    case("duplicate_id", lambda d: d["pieces"][1].update(id=d["pieces"][0]["id"]))
    case("dangling_platform", lambda d: route(d, 1, "waitPlatform").update(platform="nowhere"))
    case("dangling_path", lambda d: d["zones"][0]["orders"][0].update(path="nowhere"))
    case("no_checkpoint", lambda d: d.update(checkpoints=[]))
    case("marker_materials", lambda d: d["checkpoints"][1].update(materials=["only_one"]))
    case("empty_orders", lambda d: d["zones"][1].update(orders=[]))
    case("teleport_index", lambda d: d["teleports"][0].update(data=3))
    case("jump_too_long", lambda d: route(d, 0, "jump")["to"].__setitem__(2, route(d, 0, "jump")["to"][2] + 3.0))
    def high_ledge(d):
        # Every later height stays; only the first ledge's climb asks for 5.5.
        step = route(d, 0, "climb")
        step["to"][1] = step["to"][1] + 2.5
        ledge = next(p for p in d["pieces"] if p["material"] == "test_ledge")
        ledge["size"][1] += 2.5
        ledge["center"][1] += 1.25
    case("ledge_too_high", high_ledge)

    def low_bar(d):
        bar = next(p for p in d["pieces"] if p.get("kind") == "slideBar")
        bar["center"][1] -= 0.6
    case("slide_bar_too_low", low_bar)

    def run_into_bar(d):
        step = route(d, 0, "slide")
        step["move"] = "run"
    case("run_into_slide_bar", run_into_bar)
    def slide_off(d):
        # The floor after the bar ends before the slide does.
        bar = next(p for p in d["pieces"] if p.get("kind") == "slideBar")
        floor = next(p for p in d["pieces"] if p["center"][2] - p["size"][2] / 2 < bar["center"][2] <
                     p["center"][2] + p["size"][2] / 2 and p.get("kind") is None)
        end = floor["center"][2] + floor["size"][2] / 2
        floor["size"][2] -= 3.0
        floor["center"][2] -= 1.5
        for p in d["pieces"]:
            if p is not floor and abs(p["center"][2] - p["size"][2] / 2 - end) < 0.01:
                p["center"][2] += 3.0
    case("slide_off_ground", slide_off)
    case("respawn_on_nothing", lambda d: d["checkpoints"][0]["respawn"].__setitem__(1, 40.0))
    case("route_ends_outside", lambda d: d["checkpoints"][0]["route"].pop())

    def out_of_order(d):
        # The first route runs on into the second checkpoint's volume.
        d["checkpoints"][0]["route"].insert(0, {"move": "run", "to": d["checkpoints"][1]["respawn"]})
    case("out_of_order", out_of_order)
    case("platform_still", lambda d: d["platforms"][0].update(waypoints=[d["platforms"][0]["waypoints"][0]] * 2))
    case("zone_in_air", lambda d: d["zones"][0]["position"].__setitem__(1, 60.0))
    case("void_too_high", lambda d: d["voidZone"]["center"].__setitem__(1, 0.0))
    case("marker_material_empty", lambda d: d["checkpoints"][1].update(materials=["", "test_reached"]))
    # Still on the floor before the volume, but out of it.
    case("respawn_outside_volume", lambda d: d["checkpoints"][0]["respawn"].__setitem__(2, 52.0))
    case("mission_not_played", lambda d: d["checkpoints"][0].update(mission="Find_the_Key"))
    case("zone_table", lambda d: d.update(zones=d["zones"][:10]))
    case("run_over_gap", lambda d: route(d, 0, "jump").update(move="run"))

    def stand_on_respawn(d):
        r = d["checkpoints"][0]["respawn"]
        d["boosterStands"] = [{"id": "stand01", "center": [r[0], r[1] + 1.0, r[2]], "size": [2.0, 2.0, 1.6],
                               "boosterType": "Shield"}]
    case("object_on_respawn", stand_on_respawn)
    return out


def dumps(d):
    return towergen.dumps(d)


def main():
    os.makedirs(OUT, exist_ok=True)
    base = small()
    with open(os.path.join(OUT, "valid_small.json"), "w") as f:
        f.write(dumps(base))
    for name, d in broken(base).items():
        with open(os.path.join(OUT, "bad_%s.json" % name), "w") as f:
            f.write(dumps(d))
    with open(os.path.join(OUT, "bad_malformed.json"), "w") as f:
        f.write(dumps(base)[:500])
    with open(os.path.join(OUT, "bad_too_deep.json"), "w") as f:
        f.write('{"version": "1.0", "pieces": ' + "[" * 100 + "]" * 100 + "}\n")


if __name__ == "__main__":
    main()
