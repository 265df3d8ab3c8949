#!/usr/bin/env python3
"""Writes assets/Scenes/GameLevel.json, the level's scene description, from a fixed seed.

The stock building stands at the centre; mining points spiral outward in unlock order
(Mine_01 nearest), each with its look variants, walk points for the manager and a
footprint; the craft, passive income and cleaning buildings sit in the first ring;
cleaning points are scattered between the mines. Run it again after changing the layout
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
MINES = 30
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


def build(rng):
    mines = []
    for i in range(MINES):
        # A golden-angle spiral keeps neighbours apart while the radius grows.
        angle = i * 2.39996 + rng.uniform(-0.12, 0.12)
        dist = 16 + 7.2 * math.sqrt(i + 1) + rng.uniform(-1.0, 1.0)
        x, z = dist * math.cos(angle), dist * math.sin(angle)
        footprint = r2(rng.uniform(3.2, 4.2))
        variants = 2 + (i % 2)
        visuals = [obj(f"Visual_{v}", components=[marker("Visual", Index=v)], active=(v == 0)) for v in range(variants)]
        walk = []
        for w in range(3):
            a = angle + math.pi + (w - 1) * 0.9
            walk.append(obj(f"WalkPoint_{w}", (footprint * 1.3 * math.cos(a), 0, footprint * 1.3 * math.sin(a)),
                            (0, rng.randrange(0, 360), 0), [marker("WalkPoint")]))
        mine_id = f"Mine_{i + 1:02d}"
        mines.append(obj(mine_id, (x, 0, z), facing_centre(x, z), [
            marker("MiningPoint", Id=mine_id, Variant=rng.randrange(variants), Radius=footprint),
            tap_target(footprint), {"Type": "NavMeshObstacle", "Radius": footprint},
            {"Type": "ParticleSystem", "Effect": "Building_Upgrade", "PlayOnAwake": False},
        ], [obj("Visuals", children=visuals), obj("ManagerPoints", children=walk)]))

    def building(name, kind, pos, radius, **fields):
        return obj(name, pos, facing_centre(pos[0], pos[2]) if pos != (0, 0, 0) else None, [
            marker(kind, Radius=radius, **fields), tap_target(radius, 4.0), {"Type": "NavMeshObstacle", "Radius": radius}])

    stock = building("StockBuilding", "StockBuilding", (0, 0, 0), 5.5)
    stock["Children"] = [obj("StockParts", components=[marker("PartGroup")], children=[
        obj("Part_Default", components=[marker("Part", Settings={"IsDefault": True})]),
        obj("Part_Raw", components=[marker("Part", Settings={"UpgradeId": "ResourceSellPriceIncrease_Raw"})], active=False),
        obj("Part_Materials", components=[marker("Part", Settings={"UpgradeId": "ResourceSellPriceIncrease_Materials"})], active=False),
        obj("Part_Products", components=[marker("Part", Settings={"UpgradeId": "ResourceSellPriceIncrease_Products"})], active=False),
    ])]
    materials = building("CraftMaterialsBuilding", "CraftBuilding", (9.5, 0, -6.5), 3.6, Id="CraftUnitMaterials")
    products = building("CraftProductsBuilding", "CraftBuilding", (-9.5, 0, -6.5), 3.6, Id="CraftUnitProducts")
    passive = building("PassiveIncomeBuilding", "PassiveIncomeBuilding", (0, 0, 11), 3.4)
    factory = building("CleaningFactory", "CleaningFactory", (-7, 0, 9), 3.8)
    factory["Children"] = [obj("ParkingSpots", children=[
        obj(f"ParkingSpot_{k}", (-2 + k, 0, 4.2), (0, 180, 0), [marker("ParkingSpot", Index=k)], active=False)
        for k in range(PARKING_SPOTS)]), obj("FactoryParts", components=[marker("PartGroup")], children=[
            obj("Part_Default", components=[marker("Part", Settings={"IsDefault": True})]),
            obj("Part_Bots", components=[marker("Part", Settings={"UpgradeId": "UpgradeCleaning_AddBot"})], active=False),
            obj("Part_Speed", components=[marker("Part", Settings={"UpgradeId": "UpgradeCleaning_CleaningSpeed"})], active=False)])]

    cleaning = []
    taken = [(m["Position"][0], m["Position"][2], 6.0) for m in mines] + [(0, 0, 9), (9.5, -6.5, 6), (-9.5, -6.5, 6), (0, 11, 6), (-7, 9, 6)]
    k = 0
    while k < CLEANING_POINTS:
        a, d = rng.uniform(0, 2 * math.pi), rng.uniform(14, 44)
        x, z = d * math.cos(a), d * math.sin(a)
        if any(math.hypot(x - tx, z - tz) < tr + 2.0 for tx, tz, tr in taken):
            continue
        taken.append((x, z, 3.0))
        cleaning.append(obj(f"CleaningPoint_{k:02d}", (x, 0, z), (0, rng.randrange(0, 360), 0), [
            marker("CleaningPoint", Index=k, Radius=1.6, Settings={"AlwaysAvailable": k < 2}),
            {"Type": "SphereCollider", "Radius": 1.6, "Center": [0, 0.8, 0], "IsTrigger": True}],
            [obj("Dirty", active=False), obj("WaitForReward", active=False), obj("NotClean", active=False)]))
        k += 1

    world = obj("Level", children=[
        obj("Ground", (0, -0.05, 0), components=[marker("Ground", Priority=-100),
                                                 {"Type": "BoxCollider", "Size": [200, 0.1, 200]}]),
        obj("Camera", (0, 60, -50), (50, 45, 0), [marker("Camera", Settings={
            "Pitch": 50, "Yaw": 45, "OrthographicSize": 22, "SizeRange": [10, 40], "Bounds": [-70, -70, 70, 70],
            **CAMERA_BLOCK})]),
        obj("Environment", components=[marker("Environment", Settings={
            "MapSize": 160, "PropsCleanAreaExtraAdd": 0.5, "CleanMeshesRandomizeFactor": 0.15})], children=[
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
        stock, materials, products, passive, factory,
        obj("MiningPoints", children=mines),
        obj("CleaningPoints", children=cleaning),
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
