#!/usr/bin/env python3
"""Writes the design data (assets/Definitions/<Section>.json) and the localization tables
(assets/Localization/*.csv) from the formulas in this folder.

  generate.py            write every file
  generate.py --check    exit 1 when a file differs from what would be written, or a content rule fails
  generate.py --report   print the pacing of a simulated player (sim.py)
"""
import io
import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import economy as E  # noqa: E402
import sections as S  # noqa: E402
import texts as T  # noqa: E402
import tutorials  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFS_DIR = os.path.join(ROOT, "assets", "Definitions")
LOC_DIR = os.path.join(ROOT, "assets", "Localization")
LABELS_FILE = os.path.join(ROOT, "tools", "catalogue", "names.txt")
LANGUAGES = ["English", "Russian"]


def document():
    """Sections in the holder's order."""
    return {
        "Common": S.common(),
        "Currencies": S.currencies(),
        "Resources": S.resources(),
        "MiningPoints": S.mining_points(),
        "Craft": S.craft(),
        "Upgrades": S.upgrades(),
        "PassiveIncome": S.passive_income(),
        "Managers": S.managers(),
        "Ranks": S.ranks(),
        "Boosters": S.boosters(),
        "LootBoxes": S.loot_boxes(),
        "Offers": S.offers(),
        "Placements": S.placements(),
        "Shop": S.shop(),
        "VipOffers": S.vip_offers(),
        "HardTutorials": tutorials.hard_tutorials(),
        "CleaningPoints": S.cleaning_points(),
        "SoftTutorials": S.soft_tutorials(),
    }


def label_keys():
    keys, on = [], False
    with open(LABELS_FILE, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                on = line == "[Labels]"
            elif on and line and not line.startswith("#"):
                keys.append(line)
    return keys


def csv_cell(text):
    if any(c in text for c in ',"\n\r') or text != text.strip():
        return '"' + text.replace('"', '""') + '"'
    return text


def table(keys, texts, languages):
    out = io.StringIO()
    out.write("KEY," + ",".join(languages) + "\n")
    for k in keys:
        en, ru = texts[k]
        cells = {"English": en, "Russian": ru}
        out.write(k + "," + ",".join(csv_cell(cells[lang]) for lang in languages) + "\n")
    return out.getvalue()


def outputs():
    """path -> text of every generated file."""
    files = {}
    for name, section in document().items():
        files[os.path.join(DEFS_DIR, name + ".json")] = json.dumps(section, indent=2, ensure_ascii=False) + "\n"
    keys = label_keys()
    texts = T.all_texts()
    files[os.path.join(LOC_DIR, "DefaultDictionary.csv")] = table(keys, texts, LANGUAGES)
    for lang in LANGUAGES:
        files[os.path.join(LOC_DIR, f"RemoteDictionary_{lang}.csv")] = table(keys, texts, [lang])
    return files


# ---- content rules ------------------------------------------------------------------

def content_problems(doc):
    p = []
    res = doc["Resources"]["Resources"]
    produced = set()
    for mid, m in doc["MiningPoints"]["MiningPoints"].items():
        if sum(e["Weight"] for e in m["ProductionResources"]) != 100:
            p.append(f"{mid}: weights do not add up to 100")
        for e in m["ProductionResources"]:
            if res[e["ResourceId"]]["ResourceType"] != 0:
                p.append(f"{mid}: mines a crafted resource {e['ResourceId']}")
            produced.add(e["ResourceId"])
    craft = doc["Craft"]
    unit_of = {}
    for uid, u in craft["CraftUnits"].items():
        for rid in u["Recipes"]:
            unit_of[rid] = uid
    for rec in craft["Recipes"]:
        out = rec["OutputResourceId"]
        if out not in unit_of:
            p.append(f"recipe {out}: no craft unit makes it")
        produced.add(out)
    for rec in craft["Recipes"]:
        for ing in rec["Ingredients"]:
            if ing["ResourceId"] not in produced:
                p.append(f"recipe {rec['OutputResourceId']}: ingredient {ing['ResourceId']} is produced by nothing")
            if ing["Value"] < 1:
                p.append(f"recipe {rec['OutputResourceId']}: ingredient below 1")
    for rid, r in res.items():
        if rid not in produced:
            p.append(f"resource {rid}: produced by nothing")
        if r["PriceSoft"] <= 0:
            p.append(f"resource {rid}: no sell price")
    for rid, r in res.items():
        if r["ResourceType"] != 0:
            rec = next(x for x in craft["Recipes"] if x["OutputResourceId"] == rid)
            cost = sum(res[i["ResourceId"]]["PriceSoft"] * i["Value"] for i in rec["Ingredients"])
            if r["PriceSoft"] <= cost:
                p.append(f"resource {rid}: sells for less than its ingredients")
    for uid, u in craft["CraftUnits"].items():
        first = next(x for x in craft["Recipes"] if x["OutputResourceId"] == u["Recipes"][0])
        if u["SlotsUnlockPrices"][0] != 0 or first["UnlockPrice"] != 0:
            p.append(f"{uid}: the first slot and recipe must be free")
    prices = [doc["MiningPoints"]["MiningPoints"][E.mine_id(i)]["UnlockPrice"] for i in range(1, E.MINES + 1)]
    if any(b <= a for a, b in zip(prices, prices[1:])):
        p.append("mining point prices do not ascend")
    # ranks: every quest of rank r can be completed at rank r
    ups = doc["Upgrades"]["Upgrades"]
    unlockable_at = {}
    for uid, u in ups.items():
        b = u["UpgradeBonus"]
        for mid in b.get("MiningPointsToUnlock", []):
            unlockable_at[mid] = u["RequiredRank"]
    for mid in doc["MiningPoints"]["UnlockedByDefaultMiningPoints"]:
        unlockable_at[mid] = 1
    for mid in doc["MiningPoints"]["MiningPoints"]:
        if mid not in unlockable_at:
            p.append(f"{mid}: nothing makes it buyable")

    def upgrade_rank(uid, seen=()):
        u = ups[uid]
        return max([u["RequiredRank"]] + [upgrade_rank(x, seen + (uid,)) for x in u["RequiredUpgrades"]])
    for uid, u in ups.items():
        if upgrade_rank(uid) > u["RequiredRank"]:
            p.append(f"upgrade {uid}: requires an upgrade of a higher rank")
        for c in u["UnlockPriceRecourses"]:
            if c["ResourceId"] not in produced:
                p.append(f"upgrade {uid}: costs {c['ResourceId']}, which nothing produces")
    for r, rank in enumerate(doc["Ranks"]["Ranks"]):
        for q in rank["Quests"]:
            t = q["Trigger"]
            if "MiningPointId" in t and unlockable_at[t["MiningPointId"]] > r:
                p.append(f"rank {r}: quest asks for {t['MiningPointId']}, buyable from rank "
                         f"{unlockable_at[t['MiningPointId']]}")
            if "UpgradeId" in t and upgrade_rank(t["UpgradeId"]) > r:
                p.append(f"rank {r}: quest asks for upgrade {t['UpgradeId']} of a higher rank")
    kinds = {u["UpgradeBonus"]["$type"].split(",")[0].split(".")[-1] for u in ups.values()}
    if len(kinds) != 11:
        p.append(f"upgrade bonus kinds used: {len(kinds)} of 11")
    for lid, line in doc["HardTutorials"]["Lines"].items():
        last = line["Steps"][-1]
        if not (last["$type"].startswith("Definitions.HardTutorials.Steps.SavePointTutorialStepDef,")
                and last["PointId"] == "Finish"):
            p.append(f"tutorial {lid}: does not end with the save point Finish")
    return p


def text_problems():
    import re
    p = []
    keys = label_keys()
    texts = T.all_texts()
    for k in keys:
        if k not in texts:
            p.append(f"label {k}: no text")
            continue
        for lang, text in zip(LANGUAGES, texts[k]):
            if not text.strip():
                p.append(f"label {k}: empty {lang} text")
            args = T.FORMAT_ARGS.get(k, 0)
            for m in re.finditer(r"\{(\d+)[^}]*\}", text):
                if int(m.group(1)) >= args:
                    p.append(f"label {k} ({lang}): placeholder {m.group(0)} but the views pass {args} argument(s)")
            if "{" in re.sub(r"\{\d+[^}]*\}", "", text) or "}" in re.sub(r"\{\d+[^}]*\}", "", text):
                p.append(f"label {k} ({lang}): stray brace")
    extra = set(texts) - set(keys)
    for k in sorted(extra):
        p.append(f"text {k}: not a label key")
    return p


def main(argv):
    if "--report" in argv:
        import sim
        sim.report()
        return 0
    problems = content_problems(document()) + text_problems()
    for pr in problems:
        print("content: " + pr, file=sys.stderr)
    files = outputs()
    if "--check" in argv:
        stale = []
        for path, text in files.items():
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
        for path in stale:
            print("not current: " + os.path.relpath(path, ROOT) + " (run tools/balance/generate.py)",
                  file=sys.stderr)
        return 1 if stale or problems else 0
    if problems:
        return 1
    for path, text in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
