#!/usr/bin/env python3
"""Writes the particle effects of the catalogue to assets/Effects/<Name>.json, and the
particle textures and meshes to assets/Effects/Art/.

Effects follow docs/ART.md: upgrade bursts in gold and white, boost auras in blue,
cleaning sparkles in white and water, dust in dirt; loot-box effects take their tier's
colour. World effects are in world units; interface effects ("Layer": "Interface") in
canvas units of the 1080 x 1920 reference canvas. --check fails when a file is stale.
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "Effects"
TIERS = {"Rare": "rare", "Epic": "epic", "Legendary": "legendary"}

FADE = {"Alphas": [[0, 0], [0.15, 1], [0.7, 1], [1, 0]]}
FADE_OUT = {"Alphas": [[0, 1], [1, 0]]}
GROW = {"Keys": [[0, 0.3], [0.25, 1], [1, 1]]}
SHRINK = {"Keys": [[0, 1], [1, 0]]}
POP = {"Keys": [[0, 0], [0.15, 1.15], [0.3, 1], [1, 0.6]]}


def renderer(texture="SoftDot", blend="Alpha", layer=None, **more):
    r = {"Texture": texture, "Blend": blend}
    if layer:
        r["Layer"] = layer
    r.update(more)
    return r


def burst(count, time=0, **more):
    b = {"Time": time, "Count": count}
    b.update(more)
    return {"RateOverTime": 0, "Bursts": [b]}


def upgrade_burst(colors=("gold", "white"), layer=None, scale=1.0, name="Sparks"):
    s = scale
    return {
        "Duration": 1, "Looping": False, "PlayOnAwake": False, "StartLifetime": [0.6, 1.1],
        "StartSpeed": [4 * s, 7.5 * s], "StartSize": [0.25 * s, 0.5 * s], "StartColor": list(colors),
        "GravityModifier": 0.9 if layer is None else 0, "SimulationSpace": "Local", "MaxParticles": 48,
        "Emission": burst([26, 32]), "Shape": {"Type": "Cone", "Angle": 35, "Radius": 0.6 * s},
        "Motion": {"Drag": 1.2, "RotationSpeed": [-180, 180]}, "SizeOverLifetime": SHRINK,
        "ColorOverLifetime": FADE_OUT, "Renderer": renderer("Sparkle", "Additive", layer),
        "Children": [
            {"Name": "Ring", "StartLifetime": 0.6, "StartSpeed": 0, "StartSize": 5 * s, "StartColor": colors[0],
             "Duration": 1, "Looping": False, "PlayOnAwake": False, "MaxParticles": 2, "Emission": burst(1),
             "Position": [0, 0.1 * s, 0] if layer is None else [0, 0, 0],
             "SizeOverLifetime": {"Keys": [[0, 0.2], [1, 1]]}, "ColorOverLifetime": FADE_OUT,
             "Renderer": renderer("Ring", "Additive", layer)},
            {"Name": "Glow", "StartLifetime": 0.45, "StartSpeed": 0, "StartSize": 4 * s, "StartColor": "white@80",
             "Duration": 1, "Looping": False, "PlayOnAwake": False, "MaxParticles": 2, "Emission": burst(1),
             "Position": [0, 1 * s, 0] if layer is None else [0, 0, 0],
             "SizeOverLifetime": POP, "ColorOverLifetime": FADE_OUT, "Renderer": renderer("SoftDot", "Additive", layer)},
        ],
    }


def aura(color, radius, rate, name_size=1.0):
    return {
        "Duration": 2, "Looping": True, "PlayOnAwake": False, "StartLifetime": [1.2, 1.8], "StartSpeed": 0,
        "StartSize": [0.35 * name_size, 0.6 * name_size], "StartColor": [color, "white"], "MaxParticles": 64,
        "Emission": {"RateOverTime": rate}, "Shape": {"Type": "Circle", "Radius": radius},
        "Motion": {"Velocity": [0, 1.6, 0], "NoiseStrength": 0.3, "NoiseFrequency": 0.7},
        "SizeOverLifetime": {"Keys": [[0, 0.5], [0.3, 1], [1, 0.2]]}, "ColorOverLifetime": FADE,
        "Renderer": renderer("SoftDot", "Additive"),
        "Children": [
            {"Name": "Pulse", "Duration": 1.2, "Looping": True, "PlayOnAwake": False, "StartLifetime": 1.2,
             "StartSpeed": 0, "StartSize": radius * 2.4, "StartColor": color + "@70", "MaxParticles": 3,
             "Position": [0, 0.15, 0], "Emission": {"RateOverTime": 0, "Bursts": [{"Time": 0, "Count": 1}]},
             "SizeOverLifetime": {"Keys": [[0, 0.4], [1, 1]]}, "ColorOverLifetime": FADE_OUT,
             "Renderer": renderer("Ring", "Additive", None, Mode="Billboard")},
            {"Name": "Sparkles", "Duration": 2, "Looping": True, "PlayOnAwake": False, "StartLifetime": [0.5, 0.9],
             "StartSpeed": [0.2, 0.6], "StartSize": [0.25, 0.45], "StartColor": "white", "MaxParticles": 24,
             "Emission": {"RateOverTime": rate / 2}, "Shape": {"Type": "Hemisphere", "Radius": radius * 0.9},
             "SizeOverLifetime": POP, "ColorOverLifetime": FADE_OUT, "Renderer": renderer("Sparkle", "Additive")},
        ],
    }


def puff(colors, radius, count, size):
    return {
        "Duration": 1, "Looping": False, "PlayOnAwake": False, "StartLifetime": [0.8, 1.3],
        "StartSpeed": [2.5, 4.5], "StartSize": [size * 0.7, size], "StartColor": list(colors),
        "StartRotation": [0, 360], "MaxParticles": count + 4, "Emission": burst(count),
        "Shape": {"Type": "Circle", "Radius": radius}, "Motion": {"Drag": 2.5, "Velocity": [0, 0.6, 0],
                                                              "RotationSpeed": [-40, 40]},
        "SizeOverLifetime": {"Keys": [[0, 0.5], [0.4, 1], [1, 1.2]]}, "ColorOverLifetime": FADE_OUT,
        "Renderer": renderer("SmokePuff", "Alpha"),
    }


def tier_idle(color):
    return {
        "Duration": 2, "Looping": True, "StartLifetime": [1.0, 1.6], "StartSpeed": [0.4, 1.0],
        "StartSize": [0.15, 0.3], "StartColor": [color, "white"], "MaxParticles": 40,
        "Emission": {"RateOverTime": 14}, "Shape": {"Type": "Cone", "Angle": 15, "Radius": 0.7},
        "Motion": {"NoiseStrength": 0.15, "RotationSpeed": [-90, 90]}, "SizeOverLifetime": POP,
        "ColorOverLifetime": FADE, "Renderer": renderer("Sparkle", "Additive"),
        "Children": [{"Name": "Glow", "Duration": 1.5, "StartLifetime": 1.5, "StartSpeed": 0, "StartSize": 2.6,
                      "StartColor": color + "@60", "MaxParticles": 3, "Position": [0, 0.5, 0],
                      "Emission": {"RateOverTime": 0, "Bursts": [{"Time": 0, "Count": 1}]},
                      "SizeOverLifetime": {"Keys": [[0, 0.8], [0.5, 1.05], [1, 0.8]]}, "ColorOverLifetime": FADE,
                      "Renderer": renderer("SoftDot", "Additive")}],
    }


def tier_touch(color):
    fx = upgrade_burst((color, "white"), scale=0.6)
    fx["GravityModifier"] = 0.4
    return fx


def collect(texture, colors, size, meshes=None):
    fx = {
        "Duration": 1, "Looping": False, "PlayOnAwake": False, "StartLifetime": 1.1, "StartSpeed": [180, 360],
        "StartSize": [size * 0.8, size], "StartColor": list(colors), "SimulationSpace": "Local",
        "MaxParticles": 16, "Emission": burst(12), "Shape": {"Type": "Sphere", "Radius": 30},
        "Motion": {"Drag": 3.5, "RotationSpeed": [-120, 120]},
        "SizeOverLifetime": {"Keys": [[0, 0.2], [0.15, 1.1], [0.3, 1], [0.85, 1], [1, 0.4]]},
        "ColorOverLifetime": {"Alphas": [[0, 1], [0.85, 1], [1, 0]]},
        "Renderer": renderer(texture, "Alpha", "Interface", SortingOrder=10),
    }
    if meshes:
        fx["Renderer"]["Mode"] = "Mesh"
        fx["Renderer"]["Meshes"] = meshes
        fx["StartColor"] = "white"
    return fx


def card_glow(color):
    return {
        "Duration": 2, "Looping": True, "StartLifetime": 2, "StartSpeed": 0, "StartSize": 520,
        "StartColor": color + "@55", "MaxParticles": 3, "Emission": {"RateOverTime": 0, "Bursts": [{"Time": 0, "Count": 1}]},
        "SizeOverLifetime": {"Keys": [[0, 0.85], [0.5, 1.05], [1, 0.85]]}, "ColorOverLifetime": FADE,
        "StartRotation": [0, 360], "Motion": {"RotationSpeed": 30},
        "Renderer": renderer("SoftDot", "Additive", "Interface"),
        "Children": [{"Name": "Sparkles", "Duration": 2, "StartLifetime": [0.6, 1.0], "StartSpeed": [20, 60],
                      "StartSize": [26, 44], "StartColor": [color, "white"], "MaxParticles": 24,
                      "Emission": {"RateOverTime": 12}, "Shape": {"Type": "Sphere", "Radius": 180},
                      "SizeOverLifetime": POP, "ColorOverLifetime": FADE_OUT,
                      "Renderer": renderer("Sparkle", "Additive", "Interface")}],
    }


def ui_burst(colors, size, ring=True):
    fx = {
        "Duration": 1, "Looping": False, "PlayOnAwake": False, "StartLifetime": [0.5, 0.9], "StartSpeed": [300, 600],
        "StartSize": [size * 0.6, size], "StartColor": list(colors), "MaxParticles": 40, "Emission": burst(24),
        "Shape": {"Type": "Sphere", "Radius": 20}, "Motion": {"Drag": 3, "RotationSpeed": [-200, 200]},
        "SizeOverLifetime": SHRINK, "ColorOverLifetime": FADE_OUT,
        "Renderer": renderer("Sparkle", "Additive", "Interface"), "Children": []}
    if ring:
        fx["Children"].append({"Name": "Ring", "Duration": 1, "Looping": False, "PlayOnAwake": False,
                               "StartLifetime": 0.5, "StartSpeed": 0, "StartSize": size * 9,
                               "StartColor": colors[0], "MaxParticles": 2, "Emission": burst(1),
                               "SizeOverLifetime": {"Keys": [[0, 0.2], [1, 1]]}, "ColorOverLifetime": FADE_OUT,
                               "Renderer": renderer("Ring", "Additive", "Interface")})
    return fx


def effects():
    fx = {}
    fx["Building_Upgrade"] = upgrade_burst()
    fx["Building_Boosted"] = aura("blue", 3.2, 16)
    fx["Building_Boosted_Single"] = aura("blue", 2.2, 8, 0.8)
    fx["Create_Circle"] = puff(("sand", "white"), 1.2, 16, 1.6)
    fx["Create_Circle"]["Children"] = [upgrade_burst(("white", "gold"), scale=0.5)["Children"][0]]
    fx["CleaningBox_Glow"] = {
        "Duration": 2, "Looping": True, "StartLifetime": [0.6, 1.0], "StartSpeed": [0.1, 0.4],
        "StartSize": [0.25, 0.55], "StartColor": ["white", "water"], "MaxParticles": 30,
        "Emission": {"RateOverTime": 10}, "Shape": {"Type": "Hemisphere", "Radius": 1.4},
        "Motion": {"RotationSpeed": [-60, 60]}, "SizeOverLifetime": POP, "ColorOverLifetime": FADE_OUT,
        "Renderer": renderer("Sparkle", "Additive")}
    fx["Environment_Dust"] = {
        "Duration": 5, "Looping": True, "StartLifetime": [4, 7], "StartSpeed": [0.1, 0.3],
        "StartSize": [0.6, 1.4], "StartColor": ["dirt@45", "sand@35"], "MaxParticles": 60,
        "SimulationSpace": "World", "Emission": {"RateOverTime": 8}, "Shape": {"Type": "Circle", "Radius": 40},
        "Motion": {"Velocity": [0.4, 0.15, 0.2], "NoiseStrength": 0.35, "NoiseFrequency": 0.2},
        "StartRotation": [0, 360], "ColorOverLifetime": FADE, "Renderer": renderer("SmokePuff", "Alpha")}
    fx["Environment_Butterflies"] = {
        "Duration": 4, "Looping": True, "StartLifetime": [6, 9], "StartSpeed": [0.4, 0.8], "StartSize": [0.5, 0.7],
        "StartColor": ["white", "yellow"], "MaxParticles": 10, "Position": [0, 1.2, 0],
        "Emission": {"RateOverTime": 1.2, "Bursts": [{"Time": 0, "Count": 4}]}, "Shape": {"Type": "Sphere", "Radius": 4},
        "Motion": {"NoiseStrength": 1.1, "NoiseFrequency": 0.45, "Drag": 0.5},
        "ColorOverLifetime": {"Alphas": [[0, 0], [0.1, 1], [0.9, 1], [1, 0]]},
        "Renderer": {"Mode": "Mesh", "Meshes": ["Butterfly", "ButterflyBlue"], "Blend": "Alpha"}}
    fx["Lootbox_Landing_Dust"] = puff(("sand", "dirt"), 1.0, 18, 1.4)
    for tier, color in TIERS.items():
        fx[f"Lootbox_Opened_{tier}"] = tier_idle(color)
        fx[f"Lootbox_Touch_{tier}"] = tier_touch(color)
        fx[f"UI_Lootbox_Card_{tier}"] = card_glow(color)
    fx["Unit_Vip"] = aura("token", 1.6, 8, 0.7)
    fx["Unit_Vip"]["PlayOnAwake"] = True
    for child in fx["Unit_Vip"]["Children"]:
        child["PlayOnAwake"] = True
    fx["UI_Collect_Soft"] = collect("Coin", ("white", "white"), 72)
    fx["UI_Collect_Hard"] = collect("Sparkle", ("gem", "white"), 70)
    fx["UI_Collect_ManagerUpgrade"] = collect("SoftDot", ("token", "white"), 60)
    fx["UI_Collect_Resources"] = collect("SoftDot", ("white", "white"), 44, meshes=["Chunk", "Ingot", "Crystal", "Crate"])
    fx["UI_Circle_Glow"] = card_glow("yellow")
    fx["UI_Circle_Glow"]["StartSize"] = 260
    fx["UI_Manager_LevelUp"] = ui_burst(("token", "white"), 46)
    fx["UI_PassiveIncome_Upgrade"] = ui_burst(("gold", "white"), 46)
    fx["UI_Slot_Unlock"] = ui_burst(("blue", "white"), 40)
    fx["UI_TimeSkip_Particles"] = {
        "Duration": 2, "Looping": True, "StartLifetime": [0.7, 1.1], "StartSpeed": [-900, -600],
        "StartSize": [30, 60], "StartColor": ["blue", "white"], "MaxParticles": 120,
        "Emission": {"RateOverTime": 90}, "Shape": {"Type": "Circle", "Radius": 700}, "Rotation": [-90, 0, 0],
        "SizeOverLifetime": {"Keys": [[0, 0.4], [0.5, 1], [1, 0.1]]}, "ColorOverLifetime": FADE,
        "Renderer": renderer("SoftDot", "Additive", "Interface"),
        "Children": [{"Name": "Clock", "Duration": 2, "StartLifetime": 2, "StartSpeed": 0, "StartSize": 620,
                      "StartColor": "white@50", "MaxParticles": 2, "Rotation": [90, 0, 0],
                      "Emission": {"RateOverTime": 0, "Bursts": [{"Time": 0, "Count": 1}]},
                      "Motion": {"RotationSpeed": -90}, "SizeOverLifetime": {"Keys": [[0, 0.9], [0.5, 1], [1, 0.9]]},
                      "ColorOverLifetime": FADE, "Renderer": renderer("Ring", "Additive", "Interface")}],
    }
    return fx


TEXTURES = {
    "CellSize": 64,
    "Textures": [
        {"Name": "SoftDot", "Layers": [{"Shape": "Disc", "Radius": 0.48, "Softness": 1.0, "Color": "#FFFFFF"}]},
        {"Name": "Sparkle", "Layers": [
            {"Shape": "Disc", "Radius": 0.3, "Softness": 1.0, "Color": "#FFFFFF@60"},
            {"Shape": "Star", "Points": 4, "Radius": 0.48, "Inner": 0.09, "Softness": 0.15, "Color": "#FFFFFF"},
            {"Shape": "Star", "Points": 4, "Radius": 0.26, "Inner": 0.06, "Rotation": 45, "Softness": 0.2, "Color": "#FFFFFF"}]},
        {"Name": "Ring", "Layers": [{"Shape": "Ring", "Radius": 0.4, "Width": 0.07, "Softness": 0.6, "Color": "#FFFFFF"}]},
        {"Name": "Coin", "Layers": [
            {"Shape": "Disc", "Radius": 0.46, "Softness": 0.04, "Color": "#C8901A"},
            {"Shape": "Disc", "Radius": 0.37, "Softness": 0.04, "Color": "#F7C531"},
            {"Shape": "Ring", "Radius": 0.27, "Width": 0.035, "Softness": 0.2, "Color": "#C8901A"},
            {"Shape": "Disc", "Radius": 0.11, "Center": [-0.14, 0.16], "Softness": 0.8, "Color": "#FFFFFF@80"}]},
        {"Name": "SmokePuff", "Layers": [
            {"Shape": "Disc", "Radius": 0.26, "Center": [-0.13, -0.06], "Softness": 0.7, "Color": "#FFFFFF@85"},
            {"Shape": "Disc", "Radius": 0.3, "Center": [0.1, 0.05], "Softness": 0.7, "Color": "#FFFFFF@85"},
            {"Shape": "Disc", "Radius": 0.22, "Center": [-0.02, 0.2], "Softness": 0.7, "Color": "#FFFFFF@85"},
            {"Shape": "Disc", "Radius": 0.2, "Center": [0.02, -0.2], "Softness": 0.8, "Color": "#FFFFFF@70"}]},
    ],
}


def wing(color, side):
    s = side
    return [{"Points": [[0, 0, 0], [0.55 * s, 0, 0.45], [0.6 * s, 0, -0.1]], "Color": color},
            {"Points": [[0, 0, 0], [0.45 * s, 0, -0.5], [0.15 * s, 0, -0.35]], "Color": color}]


def box(color, hx, hy, hz, top=None):
    # Eight corners, twelve triangles; the top face may take a lighter colour.
    c = [[x * hx, y * hy, z * hz] for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    tris = []
    for f in faces:
        col = top if (top and f == (2, 3, 7, 6)) else color
        tris.append({"Points": [c[f[0]], c[f[1]], c[f[2]]], "Color": col})
        tris.append({"Points": [c[f[0]], c[f[2]], c[f[3]]], "Color": col})
    return tris


def crystal(color):
    top, bottom = [0, 0.6, 0], [0, -0.45, 0]
    ring = [[0.35, 0, 0], [0, 0, 0.35], [-0.35, 0, 0], [0, 0, -0.35]]
    tris = []
    for i in range(4):
        a, b = ring[i], ring[(i + 1) % 4]
        tris.append({"Points": [top, b, a], "Color": color})
        tris.append({"Points": [bottom, a, b], "Color": color})
    return tris


MESHES = {
    "Meshes": [
        {"Name": "Butterfly", "Triangles": wing("#F29F38", 1) + wing("#FFC53D", -1), "Flap": True},
        {"Name": "ButterflyBlue", "Triangles": wing("#4A90E2", 1) + wing("#5CC3E0", -1), "Flap": True},
        {"Name": "Chunk", "Triangles": box("#A0785A", 0.4, 0.3, 0.35, top="#B98F6E")},
        {"Name": "Ingot", "Triangles": box("#8D99A6", 0.5, 0.18, 0.25, top="#AEB8C2")},
        {"Name": "Crystal", "Triangles": crystal("#3FC3B0")},
        {"Name": "Crate", "Triangles": box("#B7834F", 0.38, 0.38, 0.38, top="#C99A68")},
    ]
}


def outputs():
    files = {OUT / f"{name}.json": data for name, data in effects().items()}
    files[OUT / "Art" / "Textures.json"] = TEXTURES
    files[OUT / "Art" / "Meshes.json"] = MESHES
    return {path: json.dumps(data, indent=1) + "\n" for path, data in files.items()}


def main():
    files = outputs()
    if "--check" in sys.argv:
        stale = [str(p) for p, text in files.items() if not p.exists() or p.read_text() != text]
        if stale:
            print("stale: " + ", ".join(stale) + " (run tools/effects/generate_effects.py)", file=sys.stderr)
            return 1
        return 0
    (OUT / "Art").mkdir(parents=True, exist_ok=True)
    for path, text in files.items():
        path.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
