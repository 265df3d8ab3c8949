#!/usr/bin/env python3
"""Writes assets/Scenes/GameLevel.json, the level's scene description, from a fixed seed.

The stock building stands at the centre; every mining point of the design data spirals
outward in definition order (Mine_01 nearest), standing its ship distance plus 6 units from
the stock (the ship stops 3 units short of each end), each with its look variants (models),
walk points for the manager, effects, a billboard and a footprint; the craft, passive income
and cleaning buildings sit in the first ring with their part groups (one model per look);
the factory has a parking spot for the most robots the design data allows; cleaning points
are scattered between the mines, clear of the ships' paths. Run it again after changing the layout
and commit both; --check fails when the file is stale.
"""
import json
import math
import random
import sys
from pathlib import Path

SEED = 20261227
ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "Scenes" / "GameLevel.json"
MAP_SIZE = 180
CLEANING_POINTS = 12
PARKING_SPOTS = 5


# The game camera's feel and how its area lies around the base (read by the camera).
# The camera looks down at 50 degrees from the south-west, so at height 40..50 it stands
# about 24..30 units short of what it sees on x and z: the area centre is moved back by
# that, and the bottom rectangle (the lowest flight) a little less.
CAMERA_BLOCK = {
    "Controller": {"InertiaFade": 5, "InertiaVelocityLimit": 1.5, "UseSpring": True, "SpringLength": 4,
                   "MovementLerpSpeed": 10, "MultitouchSpeed": 0.04, "InteractiveLayers": ["Default", "Interactive"],
                   "ScrollCurve": [[0, 0], [0.2, 0.08], [0.5, 0.5], [0.8, 0.92], [1, 1]]},
    "LevelArea": {"StartPosition": [-23.7, 40, -23.7], "CenterOffset": [-29.7, -29.7], "BottomOffset": 5.9,
                  "SizeExtraTop": 8, "SizeExtraBottom": 24},
}


def r2(v):
    return round(v, 2)


def marker(kind, **fields):
    entry = {"Type": "SceneMarker", "Kind": kind}
    entry.update(fields)
    return entry


def obj(name, position=(0, 0, 0), rotation=None, components=None, children=None, active=None):
    o = {"Name": name, "Position": [r2(position[0]), r2(position[1]), r2(position[2])]}
    if rotation is not None:
        o["Rotation"] = [r2(rotation[0]), r2(rotation[1]), r2(rotation[2])]
    if active is not None:
        o["Active"] = active
    if components:
        o["Components"] = components
    if children:
        o["Children"] = children
    return o


def tap_target(radius, height=3.0):
    return {"Type": "BoxCollider", "Layer": "Default", "Size": [r2(radius * 1.6), height, r2(radius * 1.6)],
            "Center": [0, r2(height / 2), 0]}


def facing_centre(x, z):
    return (0, math.degrees(math.atan2(-x, -z)), 0)


def design_mines():
    """The mining points of the design data in definition order, with their ship distance."""
    data = json.loads((ROOT / "assets" / "Definitions" / "MiningPoints.json").read_text())
    return [(mine_id, float(d["Distance"])) for mine_id, d in data["MiningPoints"].items()]


def most_robots():
    """The most cleaning robots the design data allows: the initial ones and every added one."""
    cleaning = json.loads((ROOT / "assets" / "Definitions" / "CleaningPoints.json").read_text())
    upgrades = json.loads((ROOT / "assets" / "Definitions" / "Upgrades.json").read_text())["Upgrades"]
    added = sum(u["UpgradeBonus"].get("BotsCount", 0) for u in upgrades.values()
                if "UnlockCleaningBotUpgradeBonusDef" in u["UpgradeBonus"]["$type"])
    return cleaning["RobotsInitialCount"] + added


def segment_distance(px, pz, ax, az, bx, bz):
    dx, dz = bx - ax, bz - az
    length2 = dx * dx + dz * dz
    t = 0.0 if length2 <= 1e-9 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / length2))
    return math.hypot(px - (ax + t * dx), pz - (az + t * dz))


def model(name, position=(0, 0, 0), rotation=None, scale=None, active=None, extra=None):
    o = obj(name.split("/")[-1], position, rotation, [{"Type": "Model", "Name": name}] + (extra or []), active=active)
    if scale is not None:
        o["Scale"] = [scale, scale, scale]
    return o


def effect(name, effect_name, position=(0, 0, 0)):
    return obj(name, position, components=[{"Type": "ParticleSystem", "Effect": effect_name, "PlayOnAwake": False}])


# The buildings of the first ring: name, kind, position, footprint, fields.
BUILDINGS = [
    ("CraftMaterialsBuilding", "CraftBuilding", (9.5, 0, -6.5), 3.6, {"Id": "CraftUnitMaterials"}),
    ("CraftProductsBuilding", "CraftBuilding", (-9.5, 0, -6.5), 3.6, {"Id": "CraftUnitProducts"}),
    ("PassiveIncomeBuilding", "PassiveIncomeBuilding", (0, 0, 11), 3.4, {}),
    ("CleaningFactory", "CleaningFactory", (-7, 0, 9), 3.8, {}),
]


def place_mines(rng):
    """Each mine at its ship distance plus the 3 units at each end of the ship's path, at an
    angle whose ship path stays clear of the first ring's buildings, apart from the mines
    placed before and off their paths (the ships fly, so a path may pass over a mine)."""
    placed = []
    blockers = [(b[2][0], b[2][2], b[3]) for b in BUILDINGS]
    angle = 0.6
    for mine_id, distance in design_mines():
        dist = distance + 6.0
        footprint = r2(rng.uniform(3.0, 3.6))
        best = None
        for attempt in range(400):
            a = angle + (attempt // 2 + 1) * 0.07 * (1 if attempt % 2 == 0 else -1) if attempt else angle
            x, z = dist * math.cos(a), dist * math.sin(a)
            clear = all(math.hypot(x - mx, z - mz) >= footprint + mr + 1.5 for mx, mz, mr, _ in placed)
            clear = clear and all(segment_distance(bx, bz, x, z, 0, 0) >= br + 0.4 for bx, bz, br in blockers)
            # Earlier paths stay clear of this mine too.
            clear = clear and all(segment_distance(x, z, mx, mz, 0, 0) >= footprint + 0.3 for mx, mz, _, _ in placed)
            if clear:
                best = (x, z, a)
                break
        if best is None:
            raise SystemExit(f"no place for {mine_id}")
        x, z, a = best
        placed.append((x, z, footprint, mine_id))
        angle = a + 2.39996
    return placed


def vip_offers():
    """The VIP robot's places: it drives in from the map's edge to a stop beside the base,
    next to its parking off the road."""
    start, offer = (80, 0, 50), (6.5, 0, 4.5)
    heading = (0, math.degrees(math.atan2(offer[0] - start[0], offer[2] - start[2])), 0)
    return obj("VipOffers", components=[marker("VipOffers")], children=[
        obj("RobotStartPoint", start, heading),
        obj("RobotOfferPoint", offer, facing_centre(offer[0], offer[2])),
        obj("GoParking", (9.5, 0, 3), facing_centre(9.5, 3), active=False, children=[model("World/VipParking")]),
    ])


def build(rng):
    mines = []
    for i, (x, z, footprint, mine_id) in enumerate(place_mines(rng)):
        angle = math.atan2(z, x)
        variants = 2
        visuals = [obj(f"Visual_{v}", components=[marker("Visual", Index=v)], active=(v == 0),
                       children=[model(f"Mine_0{v + 1}")]) for v in range(variants)]
        walk = []
        for w in range(3):
            a = angle + math.pi / 2 + (w - 1) * 0.9
            walk.append(obj(f"WalkPoint_{w}", (footprint * 1.25 * math.cos(a), 0, footprint * 1.25 * math.sin(a)),
                            (0, rng.randrange(0, 360), 0), [marker("WalkPoint")]))
        mines.append(obj(mine_id, (x, 0, z), facing_centre(x, z), [
            marker("MiningPoint", Id=mine_id, Variant=rng.randrange(variants), Radius=footprint),
            tap_target(footprint), {"Type": "NavMeshObstacle", "Radius": r2(footprint * 0.75)},
        ], [obj("Visuals", children=visuals), obj("ManagerPoints", children=walk),
            effect("EffectsUpgrade", "Building_Upgrade"), effect("EffectsBoost", "Building_Boosted"),
            effect("EffectsBoostSingle", "Building_Boosted_Single"), obj("Billboard", (0, 5.2, 0))]))

    def building(name, kind, pos, radius, **fields):
        return obj(name, pos, facing_centre(pos[0], pos[2]) if pos != (0, 0, 0) else None, [
            marker(kind, Radius=radius, **fields), tap_target(radius, 4.0), {"Type": "NavMeshObstacle", "Radius": radius}])

    def parts(group, looks):
        """A part group: the default look first, then one look per upgrade, each a model."""
        children = []
        for k, (look, upgrade) in enumerate(looks):
            settings = {"IsDefault": True} if upgrade is None else {"UpgradeId": upgrade}
            children.append(obj(f"Part_{k}", components=[marker("Part", Settings=settings)], active=(k == 0),
                                children=[model(look)]))
        return obj(group, components=[marker("PartGroup")], children=children)

    stock = building("StockBuilding", "StockBuilding", (0, 0, 0), 5.5)
    stock["Children"] = [parts("StockParts", [("World/StockBuilding", None),
                                              ("World/StockBuilding_2", "ResourceSellPriceIncrease_Raw"),
                                              ("World/StockBuilding_3", "ResourceSellPriceIncrease_Products")])]
    made = {}
    for name, kind, pos, radius, fields in BUILDINGS:
        made[name] = building(name, kind, pos, radius, **fields)
    made["CraftMaterialsBuilding"]["Children"] = [
        parts("MaterialsParts", [("World/CraftMaterials", None), ("World/CraftMaterials_2", "CraftSpeed_Materials_01"),
                                 ("World/CraftMaterials_3", "CraftSpeed_Materials_02")]),
        effect("EffectsBoost", "Building_Boosted", (0, 1, 0))]
    made["CraftProductsBuilding"]["Children"] = [
        parts("ProductsParts", [("World/CraftProducts", None), ("World/CraftProducts_2", "CraftSpeed_Products_01"),
                                ("World/CraftProducts_3", "CraftSpeed_Products_02")]),
        effect("EffectsBoost", "Building_Boosted", (0, 1, 0))]
    made["PassiveIncomeBuilding"]["Children"] = [model("World/PassiveIncome")]
    spots = max(PARKING_SPOTS, most_robots())
    factory = made["CleaningFactory"]
    factory["Children"] = [obj("View", children=[model("World/CleaningFactory")]), obj("ParkingSpots", children=[
        obj(f"ParkingSpot_{k}", (-2 + k, 0, 4.2), (0, 180, 0), [marker("ParkingSpot", Index=k)], active=False)
        for k in range(spots)])]

    cleaning = []
    taken = [(m["Position"][0], m["Position"][2], 6.0) for m in mines] + [(0, 0, 9)] + \
        [(b[2][0], b[2][2], 6) for b in BUILDINGS]
    roads = [(m["Position"][0], m["Position"][2]) for m in mines]
    k = 0
    while k < CLEANING_POINTS:
        a, d = rng.uniform(0, 2 * math.pi), rng.uniform(14, 44)
        x, z = d * math.cos(a), d * math.sin(a)
        if any(math.hypot(x - tx, z - tz) < tr + 2.0 for tx, tz, tr in taken):
            continue
        if any(segment_distance(x, z, rx, rz, 0, 0) < 2.5 for rx, rz in roads):
            continue
        taken.append((x, z, 3.0))
        cleaning.append(obj(f"CleaningPoint_{k:02d}", (x, 0, z), (0, rng.randrange(0, 360), 0), [
            marker("CleaningPoint", Index=k, Radius=1.6, Settings={"AlwaysAvailable": k < 2}),
            {"Type": "SphereCollider", "Radius": 1.6, "Center": [0, 0.8, 0], "IsTrigger": True},
            # The trash is walked around: a robot stops beside it, facing it.
            {"Type": "NavMeshObstacle", "Radius": 0.9}],
            [obj("Dirty", active=False, children=[model("Props/Scrap", (0.4, 0, -0.2)), model("Props/Rock_02", (-0.6, 0, 0.5), scale=0.7)]),
             obj("WaitForReward", active=False, children=[model("Lootbox_1", scale=0.6),
                                                          effect("Glow", "CleaningBox_Glow", (0, 0.6, 0))]),
             obj("NotClean", active=False, children=[model("Props/OilStain")])]))
        k += 1

    world = obj("Level", children=[
        obj("Ground", (0, -0.05, 0), components=[marker("Ground", Priority=-100),
                                                 {"Type": "BoxCollider", "Size": [240, 0.1, 240]}]),
        obj("Camera", (0, 60, -50), (50, 45, 0), [marker("Camera", Settings={
            "Pitch": 50, "Yaw": 45, "OrthographicSize": 22, "SizeRange": [10, 40], "Bounds": [-85, -85, 85, 85],
            **CAMERA_BLOCK})]),
        obj("Environment", components=[marker("Environment", Settings={
            "MapSize": MAP_SIZE, "PropsCleanAreaExtraAdd": 0.5, "CleanMeshesRandomizeFactor": 0.15})], children=[
            obj("CleanTrees", components=[marker("PropGroup", Settings={
                "Props": ["Props/Tree_01", "Props/Tree_02"], "Radius": 1.2, "PropsDensity": 0.12, "YOffset": 0,
                "MinMaxScale": [0.8, 1.25], "LookAtCenter": False, "Clean": True})]),
            obj("CleanBushes", components=[marker("PropGroup", Settings={
                "Props": ["Props/Bush", "Props/Flowers"], "Radius": 0.6, "PropsDensity": 0.2, "YOffset": 0,
                "MinMaxScale": [0.7, 1.1], "LookAtCenter": False, "Clean": True})]),
            obj("DirtyScrap", components=[marker("PropGroup", Settings={
                "Props": ["Props/Scrap", "Props/OilStain", "Props/Stump"], "Radius": 1.0, "PropsDensity": 0.18,
                "YOffset": 0, "MinMaxScale": [0.8, 1.3], "LookAtCenter": True, "Clean": False})]),
            obj("DirtyRocks", components=[marker("PropGroup", Settings={
                "Props": ["Props/Rock_01", "Props/Rock_02"], "Radius": 1.4, "PropsDensity": 0.08, "YOffset": -0.1,
                "MinMaxScale": [0.9, 1.6], "LookAtCenter": False, "Clean": False})]),
            obj("Dust", components=[{"Type": "ParticleSystem", "Effect": "Environment_Dust"}]),
            obj("Butterflies", (6, 0, 14), components=[{"Type": "ParticleSystem", "Effect": "Environment_Butterflies"}]),
        ]),
        stock, made["CraftMaterialsBuilding"], made["CraftProductsBuilding"], made["PassiveIncomeBuilding"], factory,
        obj("MiningPoints", children=mines),
        obj("CleaningPoints", children=cleaning),
        vip_offers(),
    ])
    return {"Objects": [world]}


def main():
    text = json.dumps(build(random.Random(SEED)), indent=1) + "\n"
    if "--check" in sys.argv:
        if not OUT.exists() or OUT.read_text() != text:
            print(f"{OUT} is stale: run tools/scenes/generate_level.py", file=sys.stderr)
            return 1
        return 0
    OUT.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
