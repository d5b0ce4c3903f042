#!/usr/bin/env python3
"""Writes content/towers/tower1.json .. tower5.json from short lists of sections.

A course is laid by a turtle walking a corridor: each section is a few obstacles on
the corridor, padded to a fixed length and closed by a checkpoint. Tower 1 turns right
after every section, so its course spirals up a square around a core; towers 2 to 5
spiral the same way with obstacles of their own and rise in difficulty. Every obstacle also writes the route
steps the autopilot takes through it, with the margins the validator asks for.

    tools/towergen.py            write the files
    tools/towergen.py --check    exit 1 when a committed file differs from the output
"""
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "towers")

WIDTH = 8.0          # corridor width
FLOOR = 1.0          # floor thickness
SECTION = 96.0       # plan length of a spiral section, corner excluded
SPACING = 1000.0     # towers stand this far apart along X
MARKERS = ["checkpoint_unreached", "checkpoint_reached"]
NAMES = ["Gust Tower", "Marble Tower", "Vaulting Realm", "Lantern Tower", "Copper Tower"]


def r(v):
    v = round(v, 3)
    return 0.0 if v == 0 else v


def vec(p):
    return [r(p[0]), r(p[1]), r(p[2])]


class Tower:
    def __init__(self, index, theme):
        self.index = index
        self.theme = theme
        self.pieces, self.platforms, self.launchers = [], [], []
        self.checkpoints, self.zones, self.paths = [], [], []
        self.targets, self.teleports = [], []
        self.route = []
        self.counter = {}
        # Turtle: feet on the corridor's centre line, heading along +Z.
        self.x, self.y, self.z = 0.0, 0.0, 0.0
        self.hx, self.hz = 0.0, 1.0
        self.start = (0.0, 0.0, 0.0)
        self.low = (0.0, 0.0, 0.0)
        self.high = (0.0, 0.0, 0.0)

    # --- ids and places ---
    def new_id(self, kind):
        n = self.counter.get(kind, 0) + 1
        self.counter[kind] = n
        return "%s%02d" % (kind, n)

    def at(self, a, s=0.0, y=None):
        """A point `a` ahead and `s` to the right of the turtle, at height y."""
        rx, rz = self.hz, -self.hx
        return (self.x + self.hx * a + rx * s, self.y if y is None else y, self.z + self.hz * a + rz * s)

    def yaw(self):
        return r(math.degrees(math.atan2(self.hx, self.hz)))

    def box(self, a0, a1, s0, s1, y0, y1):
        p0, p1 = self.at(a0, s0, y0), self.at(a1, s1, y1)
        lo = [min(p0[i], p1[i]) for i in range(3)]
        hi = [max(p0[i], p1[i]) for i in range(3)]
        self.low = tuple(min(self.low[i], lo[i]) for i in range(3))
        self.high = tuple(max(self.high[i], hi[i]) for i in range(3))
        return {"center": vec([(lo[i] + hi[i]) / 2 for i in range(3)]),
                "size": vec([hi[i] - lo[i] for i in range(3)])}

    def piece(self, box, kind="block", material=None, layer=None, tag=None):
        p = {"id": self.new_id({"block": "block", "climbWall": "wall", "slideBar": "bar"}[kind])}
        if kind != "block":
            p["kind"] = kind
        p.update(box)
        p["layer"] = layer or ("Clamb" if kind == "climbWall" else "Ground")
        if tag:
            p["tag"] = tag
        p["material"] = material or self.theme
        self.pieces.append(p)
        return p

    def advance(self, a):
        self.x, _, self.z = self.at(a)

    def step(self, move, point):
        self.route.append({"move": move, "to": vec(point)})

    # --- obstacles: each lays its pieces from the turtle on and walks past them ---
    def floor(self, length, material=None):
        self.piece(self.box(0, length, -WIDTH / 2, WIDTH / 2, self.y - FLOOR, self.y), material=material)
        self.advance(length)

    def run(self, a=0.0):
        self.step("run", self.at(a))

    def gap(self, g, dy=0.0, land=8.0):
        """A gap of g to a floor dy higher (or lower)."""
        self.step("run", self.at(-0.5))
        self.step("jump", self.at(g + 1.0, y=self.y + dy))
        self.advance(g)
        self.y += dy
        self.floor(land)

    def ledge(self, h, land=8.0):
        self.step("run", self.at(-1.2))
        self.piece(self.box(0, 3, -WIDTH / 2, WIDTH / 2, self.y - FLOOR, self.y + h), material=self.theme + "_ledge")
        self.step("climb", self.at(1.5, y=self.y + h))
        self.y += h
        self.advance(3)
        self.floor(land)

    def climb_wall(self, h, land=8.0):
        self.step("run", self.at(-1.2))
        self.piece(self.box(0, 3, -WIDTH / 2, WIDTH / 2, self.y - FLOOR, self.y + h), kind="climbWall",
                   material="climb_grip")
        self.step("climb", self.at(1.5, y=self.y + h))
        self.y += h
        self.advance(3)
        self.floor(land)

    def slide_bar(self):
        self.step("run", self.at(0.5))
        self.piece(self.box(3, 4.5, -WIDTH / 2, WIDTH / 2, self.y + 2.0, self.y + 6.5), kind="slideBar",
                   material="bar_stripes")
        self.step("slide", self.at(9.5))
        # A slide runs its whole length: the floor goes on past its end.
        self.floor(16)

    def platform(self, g, land=8.0):
        pid = self.new_id("platform")
        near, far = self.at(2.4, y=self.y - 0.25), self.at(g - 2.4, y=self.y - 0.25)
        self.platforms.append({"id": pid, "size": [4.0, 0.5, 4.0], "waypoints": [vec(near), vec(far)],
                               "speed": 4.0, "pause": 1.5, "material": "platform_wood"})
        self.step("run", self.at(-0.6))
        self.route.append({"move": "waitPlatform", "platform": pid, "near": vec(near), "within": 0.3})
        self.step("run", self.at(2.4))
        self.step("ride", self.at(g - 2.4))
        self.step("run", self.at(g + 1.5))
        self.advance(g)
        self.floor(land)

    def fan(self, dy, land=8.0):
        self.floor(2)
        self.launchers.append(dict({"id": self.new_id("fan"), "type": "fan"},
                                   **self.box(0, 4, -2, 2, self.y, self.y + dy + 2.5),
                                   direction=[0.0, r(dy + 3.0), 0.0], powMove=1.0, material="fan_blades"))
        self.step("run", self.at(-2.0))
        self.step("jump", self.at(1.5, y=self.y + 1.5))
        # Up the stream first, then out of it over the block.
        self.step("ride", self.at(2.0, y=self.y + dy + 1.0))
        self.floor(4)
        self.ride_up(dy, land)

    def jump_pad(self, dy, power=2.2, land=8.0):
        self.floor(1.5)
        self.launchers.append(dict({"id": self.new_id("pad"), "type": "jumpPad"},
                                   **self.box(0, 3, -1.5, 1.5, self.y, self.y + 0.5),
                                   direction=[0.0, 1.0, 0.0], power=power, material="pad_spring"))
        self.step("run", self.at(1.5))
        self.floor(5.5)
        self.ride_up(dy, land)

    def ride_up(self, dy, land):
        """Carried up onto a block dy higher just ahead."""
        self.step("ride", self.at(1.5, y=self.y + dy))
        self.piece(self.box(0, 3, -WIDTH / 2, WIDTH / 2, self.y - FLOOR, self.y + dy))
        self.y += dy
        self.advance(3)
        self.floor(land)

    def teleport(self, ahead, dy, land=8.0):
        """A dead end whose "ActionMap" volume sends the body to an island ahead."""
        self.floor(5)
        self.piece(self.box(-1, 0, -WIDTH / 2, WIDTH / 2, self.y, self.y + 6), material=self.theme + "_wall")
        self.run(-4.6)
        index = len(self.targets)
        self.teleports.append(dict({"id": self.new_id("tele")}, **self.box(-4, -1.5, -2, 2, self.y, self.y + 3),
                                   data=index))
        self.advance(ahead)
        self.y += dy
        self.targets.append({"id": self.new_id("target"), "position": vec(self.at(1.5)), "yaw": self.yaw()})
        self.route.append({"move": "teleport", "to": vec(self.at(1.5))})
        self.floor(land)

    def corner(self):
        """A square where the corridor turns right."""
        self.piece(self.box(0, WIDTH, -WIDTH / 2, WIDTH / 2, self.y - FLOOR, self.y))
        self.advance(WIDTH / 2)
        self.run()
        self.hx, self.hz = self.hz, -self.hx
        self.advance(WIDTH / 2)

    def checkpoint(self, mission="Overcome_obstacles"):
        self.floor(0.5)
        self.piece(self.box(0, 4, -WIDTH / 2, WIDTH / 2, self.y - FLOOR, self.y), material="checkpoint_pad")
        respawn = self.at(2)
        self.run(2)
        n = len(self.checkpoints)
        self.checkpoints.append(dict({"id": "cp%02d" % (n + 1)},
                                     **self.box(1, 3, -WIDTH / 2 - 1, WIDTH / 2 + 1, self.y, self.y + 6),
                                     respawn=vec(respawn), respawnYaw=self.yaw(), mission=mission,
                                     materials=MARKERS, route=self.route))
        self.zone(respawn)
        self.route = []
        self.advance(4)

    def zone(self, at):
        """A racer spawn zone at a checkpoint: its path gathers racers onto the centre line;
        the steering triggers along the routes (racer_steering) take them on from there."""
        zid = "zone%02d" % (len(self.zones) + 1)
        pid = "path_" + zid
        self.paths.append({"id": pid, "points": [vec(at), vec(self.at(5)), vec(self.at(8))]})
        self.zones.append({"id": zid, "position": vec(at), "yaw": self.yaw(), "randomPos": 2.0,
                           "orders": [{"stateMove": "FollowPath", "path": pid}], "triggers": []})

    def goal(self):
        self.floor(14)
        self.advance(-14)
        line = self.box(6, 8, -WIDTH / 2, WIDTH / 2, self.y, self.y + 6)
        self.route.append({"move": "run", "to": vec(self.at(7))})
        flags = [dict({"id": "goal_flag_%s" % side}, **self.box(6.75, 7.25, s - 0.25, s + 0.25, self.y, self.y + 4))
                 for side, s in (("left", -WIDTH / 2 + 0.5), ("right", WIDTH / 2 - 0.5))]
        g = {"posGoal": vec(self.at(10)), "lineGoal": line, "goalObjects": flags,
             "winEnemy": self.box(9, 13, -WIDTH / 2, WIDTH / 2, self.y, self.y + 4),
             "winSpots": [vec(self.at(11, -2)), vec(self.at(11, 2))], "route": self.route}
        self.route = []
        return g

    # --- the file ---
    def data(self, name, sections, spiral):
        self.piece(self.box(-6, 0, -WIDTH / 2, WIDTH / 2, -FLOOR, 0), material="start_pad")
        self.start = self.at(-3)
        for i, section in enumerate(sections):
            if spiral and i > 0:
                self.corner()
            begin = (self.x, self.z)
            kind = section[0]
            for obstacle in section[1:]:
                getattr(self, obstacle[0])(*obstacle[1:])
            if spiral:
                done = abs(self.x - begin[0]) + abs(self.z - begin[1])
                assert done <= SECTION - 5.0, "section %d is %.1f long" % (i + 1, done)
                self.floor(SECTION - 5.0 - done)
            self.checkpoint(kind)
        goal = self.goal()
        if spiral:
            self.core()
        top = self.high[1]
        lo, hi = self.low, self.high
        origin = [SPACING * self.index, 0.0, 0.0]
        return {
            "version": "1.0",
            "id": "tower%d" % (self.index + 1),
            "name": name,
            "mapId": self.index,
            "origin": origin,
            "level": {"startPos": vec(self.start), "maxMapYValue": r(top + 20.0), "startYaw": 0.0},
            "pieces": self.pieces,
            "platforms": self.platforms,
            "launchers": self.launchers,
            "voidZone": {"id": "void", "center": vec([(lo[0] + hi[0]) / 2, -40.0, (lo[2] + hi[2]) / 2]),
                         "size": vec([hi[0] - lo[0] + 60.0, 20.0, hi[2] - lo[2] + 60.0])},
            "deadZones": [],
            "checkpoints": self.checkpoints,
            "goal": goal,
            "zones": self.zones,
            "paths": self.paths,
            "teleportTargets": self.targets,
            "teleports": self.teleports,
        }

    def core(self):
        """The tower the course winds around: inside the square, clear of the corridor."""
        side = SECTION - 0.5 + WIDTH  # centre line to centre line
        clear = WIDTH / 2 + 3.0
        x0, x1 = clear, side - clear
        z0, z1 = -WIDTH / 2 + clear, side - WIDTH / 2 - clear
        bottom, top = -30.0, self.high[1] - 4.0
        self.pieces.append({"id": "core", "center": vec([(x0 + x1) / 2, (bottom + top) / 2, (z0 + z1) / 2]),
                            "size": vec([x1 - x0, top - bottom, z1 - z0]), "layer": "Ground",
                            "material": self.theme + "_core"})


# --- racer steering: triggers laid along the routes ---
# A racer runs blind (AutoMove): it jumps gaps and climbs ledges and climbable walls on its
# own. Where the route asks for more (a corner, a slide bar, a moving platform, a fan or a
# jump pad onto a high block, a teleport), a MoveFromPoint trigger before it hands the racer
# an authored order across, and an AutoMove trigger where the order ends sets it running again.
STEER_DEPTH = 2.0       # along the route, of a trigger that hands out an order
STEER_HEIGHT = 8.0      # tall enough to catch a racer in the air after a jump
STEER_LEAD = 2.5        # an order's trigger lies this far before the order's start
CORNER_OUT = 4.5        # ...and sends the racer this far out along the new heading, clear of
                        # racers a zone scatters into the corner
CORNER_LEAD = 6.0       # a corner's trigger lies this far before the turn: the turn is over before the racer runs
RESUME_SIZE = 3.0       # across an AutoMove trigger: holds the order's end, jitter included
RESUME_BELOW, RESUME_ABOVE = 1.0, 0.3  # a landing sets the racer running only once it is down
START_AHEAD = 6.0       # where a zone's racers start running: its path's end, reached along the heading
CENTRE_WIDTH = 1.2      # across the resume volumes on the centre line (a zone's start, after a
                        # corner): a racer coming in askew runs only once it is on the line
SPECIAL = {"slide", "ride", "waitPlatform", "teleport", "doubleJump"}


def flat(a, b):
    return (b[0] - a[0], b[2] - a[2])


def along(p, h, a, s=0.0, dy=0.0):
    return (p[0] + h[0] * a + h[1] * s, p[1] + dy, p[2] + h[1] * a - h[0] * s)


def heading_of(yaw):
    return (round(math.sin(math.radians(yaw)), 6), round(math.cos(math.radians(yaw)), 6))


def axis_of(n):
    """The corridor's own heading nearest a direction: a racer runs blind along its heading,
    so a turn onto a step that leaves the centre line askew (onto a stair lane) must not
    leave it running diagonally off the corridor's side."""
    return (float(math.copysign(1.0, n[0])), 0.0) if abs(n[0]) >= abs(n[1]) else (0.0, float(math.copysign(1.0, n[1])))


def steer_box(p, h, a0, a1, half, y0, y1):
    c = along(p, h, (a0 + a1) / 2)
    across, deep = (half * 2, a1 - a0) if abs(h[1]) > 0.5 else (a1 - a0, half * 2)
    return {"center": vec([c[0], (y0 + y1) / 2, c[2]]), "size": vec([across, y1 - y0, deep])}


class Steering:
    def __init__(self):
        self.triggers = []

    def add(self, box, kind, order):
        self.triggers.append(dict({"id": ""}, **box, typeAiMove=kind, orders=[order]))

    def resume(self, at, h, landing, across=RESUME_SIZE):
        """Running again at `at`; after a jump arc, only once the racer is down."""
        below, above = (RESUME_BELOW, RESUME_ABOVE) if landing else (RESUME_BELOW, STEER_HEIGHT)
        box = steer_box(at, h, -RESUME_SIZE / 2, RESUME_SIZE / 2, across / 2, at[1] - below, at[1] + above)
        self.add(box, "AutoMove", {"stateMove": "ToMove", "target": vec(at), "moveLeftRight": [0.0, 0.0, 0.0]})

    def order(self, start, h, kind, to, yaw=None, lead=STEER_LEAD):
        box = steer_box(start, h, -lead - STEER_DEPTH / 2, -lead + STEER_DEPTH / 2, WIDTH / 2 + 1.0,
                        start[1], start[1] + STEER_HEIGHT)
        o = {"stateMove": kind, "target": vec(to)}
        if yaw is not None:
            o.update(targetYaw=yaw, isRotation=True)
        self.add(box, "MoveFromPoint", o)

    def corner(self, at, h, new_h):
        out = along(at, new_h, CORNER_OUT)
        self.order(at, h, "ToMove", out, r(math.degrees(math.atan2(new_h[0], new_h[1]))), CORNER_LEAD)
        self.resume(out, new_h, False, CENTRE_WIDTH)

    @staticmethod
    def group(steps, i):
        """The end of the steps from i on that the runner cannot take itself: the special
        moves, a jump into one, and the runs between them (onto a waiting platform)."""
        def special(k):
            return k < len(steps) and steps[k]["move"] in SPECIAL
        j = i
        if not special(j) and not (steps[j]["move"] == "jump" and special(j + 1)):
            return i
        while j < len(steps) and (special(j) or (steps[j]["move"] in ("run", "jump") and special(j + 1))):
            j += 1
        return j

    @staticmethod
    def turns_next(steps, i, h):
        """Step i leads straight into a corner: its turn sets the racer going."""
        if i + 1 >= len(steps) or "to" not in steps[i + 1] or "to" not in steps[i]:
            return False
        d = flat(steps[i]["to"], steps[i + 1]["to"])
        return math.hypot(*d) > 0.5 and (d[0] * h[0] + d[1] * h[1]) / math.hypot(*d) < 0.7

    def route(self, start, yaw, steps):
        """Triggers for one route from `start` facing `yaw`; the first run sets zone racers going."""
        h, cur, i, begun = heading_of(yaw), tuple(start), 0, False
        while i < len(steps):
            step = steps[i]
            to = tuple(step.get("to", cur))
            d = flat(cur, to)
            if step["move"] not in SPECIAL and step["move"] != "wait" and math.hypot(*d) > 0.5:
                n = (d[0] / math.hypot(*d), d[1] / math.hypot(*d))
                if n[0] * h[0] + n[1] * h[1] < 0.7:
                    n = axis_of(n)
                    self.corner(cur, h, n)
                    h, begun = n, True
                elif not begun and not self.turns_next(steps, i, h):
                    self.resume(along(start, h, START_AHEAD), h, False, CENTRE_WIDTH)
                begun = True
            group = self.group(steps, i)
            if group > i:
                landing = group if "waitPlatform" in [s["move"] for s in steps[i:group]] else group - 1
                landing = min(landing, len(steps) - 1)
                last = tuple(next(s["to"] for s in reversed(steps[i:landing + 1]) if "to" in s))
                slide = all(s["move"] == "slide" for s in steps[i:group])
                if landing >= group:
                    group = landing + 1
                self.order(cur, h, "ToMove" if slide else "Jump", last)
                self.resume(last, h, not slide)
                cur, i = last, group
                continue
            cur, i = to, i + 1


def racer_steering(data):
    """Fills the zones' steering triggers from the routes: each route's triggers go to the
    zone at the respawn point it starts from (the first route's to the first zone)."""
    zones = data["zones"]
    start, yaw = data["level"]["startPos"], data["level"]["startYaw"]
    routes = [c["route"] for c in data["checkpoints"]] + [data["goal"]["route"]]
    for k, steps in enumerate(routes):
        s = Steering()
        s.route(start, yaw, steps)
        zone = zones[max(k - 1, 0)]
        for t in s.triggers:
            t["id"] = "%s_steer%02d" % (zone["id"], len(zone["triggers"]) + 1)
            zone["triggers"].append(t)
        if k < len(data["checkpoints"]):
            start, yaw = data["checkpoints"][k]["respawn"], data["checkpoints"][k]["respawnYaw"]
    # Winners stop on the goal's floor and celebrate there instead of running off its end.
    goal = data["goal"]
    zones[-1]["triggers"].append(dict({"id": zones[-1]["id"] + "_winners"}, center=goal["winEnemy"]["center"],
                                      size=goal["winEnemy"]["size"], typeAiMove="MoveFromPoint",
                                      orders=[{"stateMove": "ToMove", "target": spot} for spot in goal["winSpots"]]))


# --- police: officers patrolling long flat sections ---
# The player runs 8.5 a second; an officer walks 3.5 and runs 6, looks 8 ahead, gives up
# after 5 s: it can be outrun, and the climb after it stays clear of its areas.
PATROL_SECTIONS = {10, 30}  # first sections of laps 2 and 4


def patrol(t, length):
    """A flat stretch of `length` with an officer walking two boxes on its far half."""
    t.floor(length)
    areas = [t.box(-length * 0.5, -length * 0.25, -WIDTH / 2 + 0.5, -0.5, t.y, t.y + 1),
             t.box(-length * 0.25, -1.0, 0.5, WIDTH / 2 - 0.5, t.y, t.y + 1)]
    officers = [p for p in getattr(t, "police", []) if p["kind"] == "officer"]
    officer = {"id": "officer%02d" % (len(officers) + 1), "kind": "officer",
               "position": vec(t.at(-length * 0.25, WIDTH / 4)), "yaw": r(t.yaw() + 180.0),
               "patrolAreas": areas}
    t.police = getattr(t, "police", []) + [officer] + background_npcs(t, length)
    stairs(t, PATROL_RISE)


# Background NPCs walk the edge lanes of a patrolled stretch's near half, clear of the
# centre line the player runs and of the officer's boxes on the far half.
NPC_LANE = (WIDTH / 2 - 1.5, WIDTH / 2 - 0.5)


def background_npcs(t, length):
    npcs = []
    for side, (a0, a1) in ((-1, (-length + 4.0, -length * 0.75)), (1, (-length * 0.75, -length * 0.5 - 2.0))):
        s0, s1 = sorted((side * NPC_LANE[0], side * NPC_LANE[1]))
        n = len([p for p in getattr(t, "police", []) if p["kind"] == "npc"]) + len(npcs) + 1
        npcs.append({"id": "npc%02d" % n, "kind": "npc", "position": vec(t.at((a0 + a1) / 2, (s0 + s1) / 2)),
                     "yaw": t.yaw(), "patrolAreas": [t.box(a0, a1, s0, s1, t.y, t.y + 1)]})
    return npcs


def stairs(t, rise):
    """Steps low enough to be run up (and walked on the navigation mesh), rising `rise`."""
    n = int(math.ceil(rise / STAIR_STEP))
    for _ in range(n):
        t.piece(t.box(0, 1, -WIDTH / 2, WIDTH / 2, t.y - FLOOR, t.y + rise / n), material=t.theme + "_ledge")
        t.step("run", t.at(0.5, y=t.y + rise / n))
        t.y += rise / n
        t.advance(1)
    t.floor(4)


Tower.patrol = patrol


PATROL_LENGTH = 56.0
# What the replaced sections climbed, kept so the laps above keep their headroom.
PATROL_RISE = 6.5
STAIR_STEP = 0.35


def with_police(sections, chosen=PATROL_SECTIONS):
    """The sections, the chosen ones made one flat patrolled stretch: walkable end to end,
    so an officer can chase over all of it and the next checkpoint is reached on foot."""
    return [[section[0], ("patrol", PATROL_LENGTH)] if i in chosen else section
            for i, section in enumerate(sections)]


# Tower 1: ten kinds of section, each asking for its own move, four laps of them rising.
GENTLE_GAP = 2.0  # the gaps of the legs that chain moves: short, with a rest stretch before each
REST = 5.0        # a stretch of plain floor between chained moves


def gust_sections():
    laps = []
    for lap in range(4):
        g = 2.2 + 0.1 * lap  # gaps widen a little each lap, the gentlest of the five
        laps += [
            ["Overcome_obstacles", ("floor", 14), ("gap", GENTLE_GAP), ("floor", REST), ("gap", GENTLE_GAP, 1.0),
             ("floor", REST), ("ledge", 2.0), ("ledge", 3.5)],
            ["Overcome_obstacles", ("floor", 10), ("ledge", 2.5), ("ledge", 4.0), ("ledge", 3.0), ("gap", g)],
            ["Find_a_way_out", ("floor", 12), ("climb_wall", 8.0), ("floor", REST), ("ledge", 2.0)] +
            ([("floor", REST), ("ledge", 1.0 + lap)] if lap else []),
            ["Overcome_obstacles", ("floor", 8), ("slide_bar",), ("gap", g), ("slide_bar",), ("ledge", 3.5),
             ("gap", g), ("ledge", 2.0)],
            ["Find_a_way_out", ("floor", 10), ("platform", 14.0), ("ledge", 3.0), ("ledge", 3.0)],
            ["Overcome_obstacles", ("floor", 10), ("fan", 8.0), ("gap", g), ("ledge", 2.0)],
            ["Overcome_obstacles", ("floor", 10), ("jump_pad", 9.0), ("gap", g), ("slide_bar",)],
            ["Overcome_obstacles", ("floor", 8), ("gap", GENTLE_GAP, 1.5), ("floor", REST), ("gap", GENTLE_GAP, 1.5),
             ("floor", REST), ("ledge", 3.0), ("floor", REST), ("climb_wall", 6.0)],
            ["Find_a_way_out", ("floor", 8), ("platform", 12.0), ("fan", 7.0), ("gap", g, -1.0)],
            ["Find_a_way_out", ("floor", 8), ("teleport", 12.0, 6.0) if lap == 1 else ("jump_pad", 8.0),
             ("slide_bar",), ("ledge", 3.0)],
        ]
    return laps


# --- level objects: traps, treacherous platforms, a rolling ball, stands, weapon zones, scenery ---
EDGE = WIDTH / 2 - 1.0  # centre of a lane along the corridor's edge, off the centre line
ALCOVE = 2.0           # depth of a bay off the corridor's side


class ObjectTower(Tower):
    """A tower whose obstacles include level objects (the optional arrays of the format)."""

    def __init__(self, index, theme):
        super().__init__(index, theme)
        self.traps, self.falls, self.balls, self.stands, self.weapons = [], [], [], [], []
        self.scenery = []

    def crumble(self, length, kind="Fall", land=5.0):
        """A gap bridged by a platform that falls, tilts or hides a while after it is stepped on:
        crossed at a run, it is gone only behind the body."""
        p = dict({"id": self.new_id("crumble")}, **self.box(0, length, -WIDTH / 2, WIDTH / 2, self.y - FLOOR, self.y),
                 typeTrap=kind, timeDelay=2.0, material="crumble_" + kind.lower())
        if kind == "Rotation":
            p["agleRotation"] = [0.0, 0.0, 25.0]
        self.falls.append(p)
        self.step("run", self.at(-0.5))
        self.step("run", self.at(length + 1.5))
        self.advance(length)
        self.floor(land)

    def sprung(self, bear=False, land=3.0):
        """A trap whose trigger reaches ahead of its deadly box: the body springs it, stops short,
        waits out its cycle and walks through."""
        self.floor(1.0)
        trigger = self.box(0, 6, -WIDTH / 2, WIDTH / 2, self.y, self.y + 2.0)
        t = dict({"id": self.new_id("trap")}, **trigger, deathCenter=vec(self.rel(4.5, 1.0)),
                 deathSize=[WIDTH, 2.0, 3.0] if abs(self.hz) > 0.5 else [3.0, 2.0, WIDTH], material="trap_spikes")
        if bear:
            t.update(isTrapBear=True, timeOff=1.0, material="trap_jaws")
        self.traps.append(t)
        self.step("run", self.at(1.2))
        self.route.append({"move": "wait", "seconds": 3.5 if bear else 2.5})
        self.step("run", self.at(7.0))
        self.floor(6.0)
        self.floor(land)

    def rel(self, a, up):
        """The offset of a point `a` ahead of the turtle, `up` above its feet, from the box centre
        that the last `box` call made (0 to 6 ahead)."""
        p, c = self.at(a, 0.0, self.y + up), self.at(3.0, 0.0, self.y + 1.0)
        return [p[i] - c[i] for i in range(3)]

    def ball_lane(self, land=8.0):
        """A ball rolls down the corridor's edge lane while the course is young."""
        self.balls.append({"id": self.new_id("ball"), "start": vec(self.at(1.0, EDGE, self.y + 0.7)),
                           "radius": 0.6, "powGravity": -1000.0, "timeOut": 6.0})
        self.floor(land)

    def alcove(self, side):
        """A bay off the corridor's side (-1 left, +1 right), out of the way of anyone on it."""
        s0, s1 = sorted((side * WIDTH / 2, side * (WIDTH / 2 + ALCOVE)))
        self.piece(self.box(1, 5, s0, s1, self.y - FLOOR, self.y), material=self.theme + "_alcove")
        return s0 + 0.2, s1 - 0.2

    def stand(self, booster, special=False, land=6.0):
        """A booster or skin stand in a bay on the outer side: taken on purpose, never in passing."""
        s0, s1 = self.alcove(-1)
        s = dict({"id": self.new_id("stand")}, **self.box(2, 4, s0, s1, self.y, self.y + 2.0), boosterType=booster)
        if special:
            s["specialSkin"] = True
        self.stands.append(s)
        self.floor(land)

    def weapon(self, land=6.0):
        """A weapon swinging in a bay on the inner side, toward the corridor."""
        s0, s1 = self.alcove(1)
        self.weapons.append(dict({"id": self.new_id("spoon")}, **self.box(2, 4, s0, s1, self.y, self.y + 2.5),
                                 Pow=100.0, dir=vec([-self.hz, 0.0, self.hx])))
        self.floor(land)

    def checkpoint(self, mission="Overcome_obstacles"):
        """Every checkpoint's pad has a beacon pulsing above the corridor's edge."""
        self.scenery.append({"id": self.new_id("beacon"), "kind": "pulse",
                             "position": vec(self.at(2.5, EDGE + 0.5, self.y + 5.0)), "size": [0.6, 0.6, 0.6],
                             "material": "beacon_glow", "startColor": 0.3})
        super().checkpoint(mission)

    def nap(self, land=5.0):
        """A sleeper by the edge of the corridor, marks rising over it."""
        self.scenery.append({"id": self.new_id("sleeper"), "kind": "sleep",
                             "position": vec(self.at(2.5, -EDGE, self.y + 0.4)), "size": [1.2, 0.8, 2.0],
                             "material": "sleeper", "marks": 3})
        self.floor(land)

    def device_post(self, kind, material, a=2.0):
        """A post on the centre line `a` ahead: walking into it uses the device it is."""
        d = dict({"id": self.new_id(kind)}, **self.box(a, a + 0.4, -0.5, 0.5, self.y + 0.5, self.y + 3.0),
                 material=material)
        self.devices = getattr(self, "devices", []) + [d]
        return d

    def across(self, a, height):
        """A slab across the whole corridor `a` ahead, 0.6 thick, `height` tall."""
        return self.box(a, a + 0.6, -WIDTH / 2, WIDTH / 2, self.y, self.y + height)

    def lever_gate(self, land=3.0, kind="lever", material="lever_lamp"):
        """A gate across the corridor that the lamp post before it lifts: the body walks into the
        post, waits for the gate to rise above its head and goes through."""
        self.floor(10.0)
        self.advance(-10.0)
        d = self.device_post(kind, material)
        gate = self.across(4.0, 4.0)
        up = list(gate["center"])
        up[1] = r(up[1] + 4.5)
        d.update(typeItem="Rotation", typeMainItem="turnLight", nameAudio="interact",
                 parts=[{"id": self.new_id("gate"), "kind": "move", "pivot": gate["center"], "size": gate["size"],
                         "target": up, "timeRo": 1.0, "ease": "InOutQuad", "nameAudio": "door_lift",
                         "material": "gate_bars"}], actionFinish=[])
        self.step("run", self.at(3.2))
        self.route.append({"move": "wait", "seconds": 1.5})
        self.step("run", self.at(7.0))
        self.advance(10.0)
        self.floor(land)

    def breakable(self, land=3.0):
        """A wall across the corridor that breaks when the body walks into the post before it; the
        gate before it, once open, points it out with its hint."""
        self.floor(10.0)
        self.advance(-10.0)
        d = self.device_post("breaker", "breaker_post")
        wall = self.across(4.0, 4.0)
        d.update(typeItem="Attack", nameAudio="interact", hint=vec(self.at(4.3, 0.0, self.y + 5.0)),
                 parts=[{"id": self.new_id("bricks"), "kind": "smash", "pivot": wall["center"], "size": wall["size"],
                         "nameAudio": "explo_wall", "material": "wall_bricks"}])
        levers = [x for x in self.devices if x["id"].startswith("lever")]
        if levers:
            levers[-1]["actionFinish"].append({"target": d["id"], "member": "ShowTutorial"})
        self.step("run", self.at(3.2))
        self.route.append({"move": "wait", "seconds": 1.0})
        self.step("run", self.at(7.0))
        self.advance(10.0)
        self.floor(land)

    def arena_bay(self, count_bot=4, land=6.0):
        """The way into the mini-game arena, in a bay on the outer side: only a climber who means
        to go in steps into it; it comes back beside the bay."""
        s0, s1 = self.alcove(-1)
        self.arena = dict({"id": "arena_entry"}, **self.box(2, 4, s0, s1, self.y, self.y + 3.0),
                          posStart=vec(self.at(3, -WIDTH / 2 + 1.0)), posStartYaw=self.yaw(), countBot=count_bot,
                          afterCheckpoint=len(self.checkpoints))
        self.floor(land)

    def goal(self):
        g = super().goal()
        x, y, z = g["posGoal"]
        self.scenery.append({"id": "goal_sign", "kind": "constantSize", "position": vec([x, y + 8.0, z]),
                             "size": [2.0, 1.0, 0.1], "material": "goal_sign", "FixedSize": 0.004})
        return g

    def data(self, name, sections, spiral):
        d = super().data(name, sections, spiral)
        d.update(traps=self.traps, fallPlatforms=self.falls, balls=self.balls, boosterStands=self.stands,
                 listSkinSpawn=[0, 1, 2], weaponZones=self.weapons,
                 scroll={"materials": ["climb_grip"], "speed": 0.5}, scenery=self.scenery)
        return d


def with_objects(laps):
    """Tower 1's sections with level objects laid in: (section, position, obstacle)."""
    extra = [(0, 1, ("ball_lane",)), (0, 2, ("crumble", 4.0)), (2, 4, ("sprung",)),
             (1, 2, ("stand", "Shield")), (3, 1, ("weapon",)), (4, 1, ("crumble", 4.0, "Rotation")),
             (5, 1, ("stand", "Skin", True)), (6, 1, ("sprung", True)), (12, 1, ("crumble", 4.0, "Hidetrap")),
             (11, 1, ("stand", "Jetpack")), (16, 1, ("stand", "Skin")), (13, 1, ("weapon",)), (15, 1, ("nap",)),
             (21, 1, ("crumble", 5.0)), (22, 1, ("sprung",)), (1, 1, ("arena_bay",)), (4, 1, ("breakable",)),
             (4, 1, ("lever_gate",))]
    return laid_in(laps, extra)


def laid_in(laps, extra):
    """The sections with obstacles inserted: (section, position, obstacle), later positions
    first so that earlier ones keep their places."""
    for section, at, obstacle in sorted(extra, key=lambda e: -e[1]):
        laps[section].insert(at, obstacle)
    return laps


# --- towers 2 to 5: the same turtle and level objects, with obstacles of their own ---
LANE = WIDTH / 2  # a half of the corridor: stairs on one, a smooth slope on the other
LAMP_DIM, LAMP_LIT = [0.3, 0.2, 0.1, 1.0], [1.0, 0.85, 0.4, 1.0]  # a lantern before and after use
BRIDGE_RUNUP = 8.0  # from a lever post's section start to its drawbridge's hinge


class CourseTower(ObjectTower):
    """A tower beyond the first: its own theme, scrolling materials and the obstacles below."""

    def __init__(self, index, theme, scroll, officer=None):
        super().__init__(index, theme)
        self.dead, self.scroll, self.officer = [], scroll, officer

    def platform(self, g, land=8.0):
        """Gust Tower's moving platform, boarded only as it comes back: waiting for it at its
        far end first leaves the whole stop at the near end for stepping on."""
        n = len(self.route)
        super().platform(g, land)
        self.wait_far_end(n + 1)

    def fan(self, dy, land=8.0, push=1.0):
        """Gust Tower's updraft, its push `push` times as strong: carried up faster."""
        super().fan(dy, land)
        next(l for l in reversed(self.launchers) if l["type"] == "fan")["powMove"] = push

    def wait_far_end(self, at):
        p = self.platforms[-1]
        self.route.insert(at, {"move": "waitPlatform", "platform": p["id"], "near": p["waypoints"][-1],
                               "within": 0.3})

    def mesh(self, corners, material):
        """A solid wedge from its eight corners (bottom four, then top four, each in a ring)."""
        lo = [min(c[i] for c in corners) for i in range(3)]
        hi = [max(c[i] for c in corners) for i in range(3)]
        centre = [(lo[i] + hi[i]) / 2 for i in range(3)]
        self.low = tuple(min(self.low[i], lo[i]) for i in range(3))
        self.high = tuple(max(self.high[i], hi[i]) for i in range(3))
        faces = [(0, 2, 1), (0, 3, 2), (4, 5, 6), (4, 6, 7), (0, 1, 5), (0, 5, 4),
                 (1, 2, 6), (1, 6, 5), (2, 3, 7), (2, 7, 6), (3, 0, 4), (3, 4, 7)]
        self.pieces.append({"id": self.new_id("ramp"), "center": vec(centre),
                            "size": vec([hi[i] - lo[i] for i in range(3)]), "layer": "Ground", "material": material,
                            "vertices": [vec([c[i] - centre[i] for i in range(3)]) for c in corners],
                            "triangles": [i for f in faces for i in f]})

    def ramp(self, rise, land=8.0):
        """Low stairs on the left half and a smooth slope beside them on the right, both rising
        `rise`: the route keeps to the stairs, a rolling body takes the slope, and the body is
        back on the centre line, heading straight on, before the next obstacle."""
        n = int(math.ceil(rise / STAIR_STEP))
        y0 = self.y
        self.mesh([self.at(a, s, y0 - FLOOR) for a, s in ((0, 0), (n, 0), (n, LANE), (0, LANE))] +
                  [self.at(0, 0, y0), self.at(n, 0, y0 + rise), self.at(n, LANE, y0 + rise), self.at(0, LANE, y0)],
                  self.theme + "_slope")
        for _ in range(n):
            self.piece(self.box(0, 1, -LANE, 0, self.y - FLOOR, self.y + rise / n), material=self.theme + "_ledge")
            self.step("run", self.at(0.5, -LANE / 2, self.y + rise / n))
            self.y += rise / n
            self.advance(1)
        self.run(2.0)
        self.floor(land)

    def double_gap(self, g, dy=0.0, land=8.0):
        """A gap too long for one jump: the second is taken at the top of the first."""
        self.step("run", self.at(-0.5))
        self.route.append({"move": "doubleJump", "to": vec(self.at(g + 1.0, y=self.y + dy))})
        self.advance(g)
        self.y += dy
        self.floor(land)

    def pad_gap(self, g, dy, power=2.2, land=8.0):
        """A jump pad at a gap's edge throws the body across to a floor dy higher."""
        self.floor(1.5, material=self.theme + "_runway")
        self.launchers.append(dict({"id": self.new_id("pad"), "type": "jumpPad"},
                                   **self.box(0, 3, -1.5, 1.5, self.y, self.y + 0.5),
                                   direction=[0.0, 1.0, 0.0], power=power, material=self.theme + "_pad"))
        self.step("run", self.at(1.5))
        self.floor(3)
        self.step("ride", self.at(g + 2.0, y=self.y + dy))
        self.advance(g)
        self.y += dy
        self.floor(land)

    def pit(self, g, dy=0.0, land=8.0):
        """A gap with a "DeadZone" of spikes in its bottom, well under the jump's arc."""
        self.dead.append(dict({"id": self.new_id("spikes")},
                              **self.box(0.3, g - 0.3, -WIDTH / 2, WIDTH / 2, self.y - 4.0, self.y - 2.5)))
        self.gap(g, dy, land)

    def beam(self, length, width, land=4.0):
        """A narrow walk over the drop, lamps pulsing at its ends."""
        for a in (0.5, length - 0.5):
            self.lamp(a, width / 2 + 0.4)
        self.piece(self.box(0, length, -width / 2, width / 2, self.y - FLOOR, self.y), material=self.theme + "_beam")
        self.run(length)
        self.advance(length)
        self.floor(land)

    def lamp(self, a, s):
        self.scenery.append({"id": self.new_id("lamp"), "kind": "pulse", "position": vec(self.at(a, s, self.y + 2.5)),
                             "size": [0.4, 0.6, 0.4], "material": self.theme + "_lamp", "startColor": 0.8})

    def dark(self, length):
        """A stretch of dark floor lit only by lamps along both edges and a sign overhead."""
        for a in range(2, int(length), 6):
            self.lamp(a, -EDGE - 0.5)
            self.lamp(a + 3, EDGE + 0.5)
        self.scenery.append({"id": self.new_id("sign"), "kind": "constantSize",
                             "position": vec(self.at(length / 2, 0.0, self.y + 6.0)), "size": [1.5, 0.8, 0.1],
                             "material": self.theme + "_sign", "FixedSize": 0.003, "isScale": True})
        self.floor(length, material=self.theme + "_dark")

    def lift(self, dy, land=8.0):
        """A platform in a shaft going up and down between the floor and a landing dy higher."""
        pid = self.new_id("lift")
        low, high = self.at(2.5, y=self.y - 0.25), self.at(2.5, y=self.y + dy - 0.25)
        self.platforms.append({"id": pid, "size": [4.0, 0.5, 4.0], "waypoints": [vec(low), vec(high)],
                               "speed": 4.0, "pause": 1.5, "material": self.theme + "_lift"})
        self.step("run", self.at(-0.6))
        self.route.append({"move": "waitPlatform", "platform": pid, "near": vec(low), "within": 0.3})
        self.step("run", self.at(2.5))
        self.step("ride", self.at(2.5, y=self.y + dy))
        self.piece(self.box(5, 8, -WIDTH / 2, WIDTH / 2, self.y - FLOOR, self.y + dy), material=self.theme + "_ledge")
        self.step("run", self.at(6.5, y=self.y + dy))
        self.y += dy
        self.advance(8)
        self.floor(land)

    # --- devices of the later towers ---
    def lantern_post(self, land=4.0):
        """A lamp on the centre line, dim until walked into: lit, it points out the lamp post
        of the next gate ahead with that post's hint."""
        d = self.device_post("lantern", "lamp_glass")
        d.update(typeItem="Rotation", typeMainItem="turnLight", colorStart=LAMP_DIM, colorTarget=LAMP_LIT,
                 nameAudio="interact", actionFinish=[])
        self.step("run", self.at(3.2))
        self.floor(land)

    def lamp_gate(self, land=3.0):
        """A gate lifted by the lamp post before it, which lights as it is used; a lamp lit
        earlier on the way shows where the post stands."""
        self.lever_gate(land, kind="lamppost", material=self.theme + "_lamppost")
        post = self.devices[-1]
        post.update(colorStart=LAMP_DIM, colorTarget=LAMP_LIT,
                    hint=vec([post["center"][0], r(post["center"][1] + 3.0), post["center"][2]]))
        lamps = [x for x in self.devices if x["id"].startswith("lantern") and not x["actionFinish"]]
        if lamps:
            lamps[-1]["actionFinish"].append({"target": post["id"], "member": "ShowTutorial"})

    def lever_bridge(self, g, land=6.0):
        """A lever post and, past it, a drawbridge standing up at the near edge of a spiked pit:
        the lever lowers it across. Standing, it stops a jump; the climber still jumps the pit
        once it lies flat, so the route never counts on the deck."""
        self.floor(BRIDGE_RUNUP)
        self.advance(-BRIDGE_RUNUP)
        d = self.device_post("lever", "copper_lever")
        self.step("run", self.at(3.2))
        self.route.append({"move": "wait", "seconds": 1.5})
        deck = self.box(BRIDGE_RUNUP, BRIDGE_RUNUP + g, -WIDTH / 2 + 0.5, WIDTH / 2 - 0.5, self.y - 0.5, self.y)
        pivot = vec(self.at(BRIDGE_RUNUP, 0.0, self.y - 0.25))
        # Turned a quarter about the hinge across the corridor, the deck stands upright.
        up = [r(-90.0 * self.hz), 0.0, r(90.0 * self.hx)]
        d.update(typeItem="Rotation", nameAudio="interact",
                 parts=[{"id": self.new_id("bridge"), "kind": "rotation", "pivot": pivot, "angles": up,
                         "offset": vec([deck["center"][i] - pivot[i] for i in range(3)]), "size": deck["size"],
                         "target": [0.0, 0.0, 0.0], "timeRo": 1.0, "ease": "OutBounce",
                         "nameAudio": "door_metal_open", "material": "copper_bridge"}], actionFinish=[])
        self.advance(BRIDGE_RUNUP)
        self.pit(g, land=land)

    def data(self, name, sections, spiral):
        d = super().data(name, sections, spiral)
        d.update(deadZones=self.dead, scroll={"materials": self.scroll, "speed": 0.5})
        # The harder towers' officers look further and run faster, still slower than the player.
        for p in getattr(self, "police", []):
            if self.officer and p["kind"] == "officer":
                p["data"] = self.officer
        return d


def course_laps(rounds, kinds):
    """`rounds` rounds of the tower's kinds of section, each built from its round number."""
    return [kind(r) for r in range(rounds) for kind in kinds]


# Tower 2: balls in the edge lanes, slopes beside stairs and slide bars.
def marble_sections():
    def g(r):
        return 2.35 + 0.08 * r
    kinds = [
        lambda r: ["Overcome_obstacles", ("floor", 8), ("ball_lane",), ("ramp", 3.5), ("gap", g(r)), ("slide_bar",),
                   ("ledge", 3.0)] + ([("sprung",)] if r >= 2 else []),
        lambda r: ["Overcome_obstacles", ("floor", 6), ("slide_bar",), ("slide_bar",), ("ramp", 3.5), ("ledge", 3.5)],
        lambda r: ["Find_a_way_out", ("floor", 6), ("platform", 9.0), ("ramp", 3.5), ("gap", g(r), 1.0),
                   ("ledge", 2.5)] + ([("weapon",)] if r >= 3 else []),
        lambda r: ["Overcome_obstacles", ("floor", 6), ("ramp", 2.8), ("slide_bar",), ("crumble", 4.0, "Rotation"),
                   ("ledge", 3.5), ("stand", "Skin", r == 1) if r in (1, 4) else ("nap",)],
        lambda r: ["Overcome_obstacles", ("floor", 6), ("teleport", 12.0, 6.0) if r == 2 else ("jump_pad", 8.0),
                   ("gap", g(r)), ("ramp", 2.1)] + ([("crumble", 4.0)] if r >= 1 else []),
        lambda r: ["Find_a_way_out", ("floor", 6), ("climb_wall", 7.0 + 0.5 * r), ("slide_bar",), ("gap", g(r), -1.0),
                   ("ledge", 2.0), ("stand", "Shield" if r % 2 else "Jetpack")],
    ]
    return laid_in(course_laps(6, kinds), [(3, 1, ("arena_bay", 5))])


# Tower 3: long jumps, doubled jumps, pads throwing over gaps, fans.
def vaulting_sections():
    def g(r):
        return 2.5 + 0.1 * r
    kinds = [
        lambda r: ["Overcome_obstacles", ("floor", 6), ("gap", g(r)), ("double_gap", 5.0 + 0.15 * r), ("ledge", 3.0),
                   ("gap", min(g(r), 2.7), 1.0), ("ledge", 3.0)] + ([("sprung", r % 2 == 1)] if r >= 1 else []),
        lambda r: ["Overcome_obstacles", ("floor", 6), ("pad_gap", 6.0 + 0.2 * r, 2.0, 2.2 + 0.04 * r),
                   ("double_gap", 4.8 + 0.1 * r, 1.0),
                   ("ledge", 3.0)] + ([("sprung",)] if r >= 2 else []),
        lambda r: ["Find_a_way_out", ("floor", 6), ("fan", 9.0, 8.0, 1.5), ("double_gap", 5.5, -1.0), ("gap", g(r)),
                   ("stand", "Skin", r == 2) if r in (0, 2) else ("nap",)] + ([("crumble", 4.0)] if r >= 1 else []),
        lambda r: ["Overcome_obstacles", ("floor", 6), ("jump_pad", 9.0), ("pad_gap", 6.5, 1.0),
                   ("gap", g(r))] + ([("weapon",)] if r >= 3 else []),
        lambda r: ["Find_a_way_out", ("floor", 6), ("climb_wall", 7.0 + 0.5 * r),
                   ("teleport", 12.0, 3.0) if r == 1 else ("double_gap", 6.0, -1.0), ("ledge", 3.0),
                   ("crumble", 4.0, "Hidetrap") if r >= 2 else ("ledge", 2.0)],
        lambda r: ["Overcome_obstacles", ("floor", 6), ("platform", 10.0), ("pad_gap", 6.0, 3.0),
                   ("gap", min(g(r), 2.7), 1.0), ("stand", "Jetpack" if r % 2 else "Shield")] +
                  ([("crumble", 4.0, "Rotation")] if r >= 2 else []),
    ]
    return laid_in(course_laps(6, kinds), [(4, 1, ("arena_bay", 6)), (7, 2, ("breakable",))])


# Tower 4: dark stretches between lamps, narrow beams, long leaps off walls into the dark.
def lantern_sections():
    def g(r):
        return 2.6 + 0.08 * r

    def w(r):
        return 2.6 - 0.1 * r
    kinds = [
        lambda r: ["Overcome_obstacles", ("dark", 10), ("beam", 14, w(r)), ("gap", g(r)), ("ledge", 3.0),
                   ("climb_wall", 6.5 + 0.5 * r), ("double_gap", 5.7 + 0.04 * r, -1.0)] +
                  ([("crumble", 4.0, "Rotation")] if r >= 1 else []),
        lambda r: ["Find_a_way_out", ("dark", 8), ("climb_wall", 8.0 + 0.5 * r), ("double_gap", 5.6 + 0.1 * r, -1.0),
                   ("beam", 12, w(r)), ("ledge", 3.5)] + ([("sprung", r % 2 == 1)] if r >= 1 else []),
        lambda r: ["Overcome_obstacles", ("floor", 6), ("platform", 9.0), ("beam", 10, w(r)),
                   ("pit", min(g(r), 2.7), 1.0), ("ledge", 3.0),
                   ("stand", "Skin", r == 1) if r in (1, 3) else ("nap",)],
        lambda r: ["Overcome_obstacles", ("dark", 6), ("slide_bar",), ("fan", 8.0), ("beam", 10, w(r)),
                   ("ledge", 2.0)] + ([("weapon",)] if r >= 2 else []),
        lambda r: ["Find_a_way_out", ("floor", 6), ("teleport", 12.0, 6.0) if r == 3 else ("jump_pad", 8.0),
                   ("beam", 10, w(r)), ("gap", g(r)), ("stand", "Shield" if r % 2 else "Jetpack")] +
                  ([("sprung",)] if r >= 1 else []),
        lambda r: ["Overcome_obstacles", ("dark", 6), ("crumble", 4.0, "Hidetrap"), ("beam", 12, w(r)),
                   ("climb_wall", 7.0 + 0.5 * r), ("double_gap", 5.8 + 0.04 * r, -1.0), ("pit", g(r), -1.0)],
    ]
    return laid_in(course_laps(6, kinds), [(5, 1, ("arena_bay", 7)), (7, 2, ("lantern_post",)), (7, 6, ("lamp_gate",)),
                                                (15, 2, ("lantern_post",)), (15, 5, ("lamp_gate",))])


# Tower 5: lifts, moving, tilting and falling platforms, sprung traps, spiked pits,
# long leaps off climbing walls.
def copper_sections():
    def g(r):
        return 2.75 + 0.1 * r
    kinds = [
        lambda r: ["Overcome_obstacles", ("floor", 6), ("lift", 6.0), ("pit", g(r)), ("crumble", 4.0), ("ledge", 3.0)],
        lambda r: ["Find_a_way_out", ("floor", 6), ("platform", 9.0), ("crumble", 4.0, "Rotation"),
                   ("pit", min(g(r), 2.8), 1.0), ("ledge", 3.5), ("weapon",)],
        lambda r: ["Overcome_obstacles", ("floor", 6), ("climb_wall", 8.0 + 0.5 * r),
                   ("double_gap", 5.9 + 0.04 * r, -1.0), ("sprung", True),
                   ("crumble", 4.0), ("gap", min(g(r), 2.8), 1.0),
                   ("stand", "Skin", r == 0) if r in (0, 3) else ("nap",)],
        lambda r: ["Find_a_way_out", ("floor", 6), ("lift", 5.0), ("pit", g(r), -1.0),
                   ("climb_wall", 7.0 + 0.5 * r), ("double_gap", 6.0 + 0.04 * r, -1.0),
                   ("crumble", 4.0, "Hidetrap"), ("gap", g(r))],
        lambda r: ["Overcome_obstacles", ("floor", 6), ("teleport", 12.0, 6.0) if r in (1, 4) else ("jump_pad", 9.0),
                   ("sprung",), ("crumble", 4.0, "Fall"), ("pit", g(r)), ("stand", "Shield" if r % 2 else "Jetpack")],
        lambda r: ["Overcome_obstacles", ("floor", 6), ("fan", 7.0), ("sprung", True), ("climb_wall", 5.0 + 0.5 * r),
                   ("double_gap", 6.0 + 0.04 * r, -1.0),
                   ("crumble", 4.0, "Rotation"), ("ledge", 3.0)],
    ]
    return laid_in(course_laps(6, kinds), [(6, 1, ("arena_bay", 8)), (7, 2, ("lever_bridge", 2.6)),
                                                (16, 2, ("lever_gate", 3.0, "lever", "copper_lever")), (16, 3, ("breakable",)),
                                                (28, 2, ("lever_bridge", 2.9))])


# Per tower beyond the first: theme, scrolling materials, sections, patrolled sections and
# what its officers do differently from the shipped data (None: nothing).
COURSES = {
    1: ("marble", ["marble_slope", "climb_grip"], marble_sections, {8, 25}, None),
    2: ("vault", ["vault_runway", "climb_grip"], vaulting_sections, {13, 29}, None),
    3: ("lantern", ["lantern_dark", "lantern_beam"], lantern_sections, {11, 18, 26}, {"radiusLook": 8.0}),
    4: ("copper", ["copper_lift", "climb_grip"], copper_sections, {9, 19, 33},
        {"speedRun": 7.0, "radiusLook": 10.0}),
}


def course_tower(k):
    theme, scroll, sections, patrols, officer = COURSES[k]
    return CourseTower(k, theme, scroll, officer), with_police(sections(), patrols)


def dumps(value):
    text = json.dumps(value, indent=1, ensure_ascii=False)
    # Number lists on one line: a box reads as two short lines, not eight.
    return re.sub(r"\[\s*([-0-9.e,\s]+?)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text) + "\n"


def towers():
    files = {}
    for k, name in enumerate(NAMES):
        if k == 0:
            t, sections = ObjectTower(k, "gust"), with_objects(with_police(gust_sections()))
        else:
            t, sections = course_tower(k)
        data = t.data(name, sections, spiral=True)
        racer_steering(data)
        if getattr(t, "police", None):
            data["police"] = t.police
        for key in ("devices", "arena"):
            if getattr(t, key, None):
                data[key] = getattr(t, key)
        # The map controller's zone table reaches zone 15: every tower offers 16 or more.
        while len(data["zones"]) < 16:
            z = json.loads(json.dumps(data["zones"][len(data["zones"]) % 5]))
            z["id"] = "zone%02d" % (len(data["zones"]) + 1)
            z["triggers"] = []
            data["zones"].append(z)
        files["tower%d.json" % (k + 1)] = dumps(data)
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, text in towers().items():
        path = os.path.join(OUT, name)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            os.makedirs(OUT, exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for path in stale:
        print("%s: differs from tools/towergen.py's output" % path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
