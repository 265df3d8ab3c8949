"""Builds every section of the design data from the formulas of economy.py."""
from economy import *  # noqa: F401,F403
import economy as E

ASM = ", Definitions"


def typed(type_name, **fields):
    d = {"$type": "Definitions." + type_name + ASM}
    d.update(fields)
    return d


def color(hex8):
    return {"ColorHex": hex8}


def price(currency, amount):
    return {"CurrencyId": currency, "Amount": amount}


def rprice(resource, amount):
    return {"ResourceId": resource, "Amount": amount}


def rank_trigger(rank):
    return typed("GameEvents.RankReachedGameEventTriggerDef", Rank=rank)


# ---- rewards ------------------------------------------------------------------------

def r_currency(cur, amount):
    return typed("Rewards.CurrencyRewardDef", Reward=price(cur, amount))


def r_resource(res, amount):
    return typed("Rewards.ProductionResourcesRewardDef", Reward=rprice(res, amount))


def r_booster(b, n):
    return typed("Rewards.BoosterRewardDef", BoosterId=b, Count=n)


def r_cards(m, n):
    return typed("Rewards.ManagerCardRewardDef", ManagerId=m, Count=n)


def r_lootbox(box):
    return typed("Rewards.LootBoxRewardDef", LootBoxId=box)


def r_bots(n):
    return typed("Rewards.CleaningBotsRewardDef", Count=n)


def r_networth(p):
    return typed("Rewards.SoftNetWorthPercentageRewardDef", NetWorthPercentage=p)


def r_plain(kind):
    return typed("Rewards." + kind)


# ---- Currencies ---------------------------------------------------------------------

def currencies():
    return {"Currencies": {
        "Soft": {"StartAmount": E.START_SOFT, "CostHard": 0.001, "Icon": "Icon_Currency_Soft",
                 "IconButton": "Icon_Currency_Soft_Btn", "IconInlineSprite": "Icon_Currency_Soft",
                 "IconReward": "Icon_Reward_CurrencySoft", "ColorReward": color("F5C242FF")},
        "Hard": {"StartAmount": 20, "CostHard": 1, "Icon": "Icon_Currency_Hard",
                 "IconButton": "Icon_Currency_Hard_Btn", "IconInlineSprite": "Icon_Currency_Hard",
                 "IconReward": "Icon_Bank_Hard_2", "ColorReward": color("4FC3F7FF")},
        "ManagerUpgrade": {"StartAmount": 0, "CostHard": 0.5, "Icon": "Icon_Currency_ManagerUpgrade",
                           "IconButton": "Icon_Currency_ManagerUpgrade_Btn",
                           "IconInlineSprite": "Icon_Currency_ManagerUpgrade",
                           "IconReward": "Icon_Reward__CurrencyManagersUpgrade", "ColorReward": color("B388FFFF")},
    }}


# ---- Resources ----------------------------------------------------------------------

def product_icon(k):
    return f"Product_{k:02d}" if k <= 25 else "Temp_Item"


def resources():
    out = {}
    for r in range(1, RAW + 1):
        out[raw_id(r)] = {"Icon": f"Resource_{r:02d}", "Template": f"ProductionResource_{r}", "ResourceType": 0,
                          "PriceSoft": raw_price(r), "PriceHard": raw_price_hard(r)}
    for j in range(1, MATERIALS + 1):
        ingredients, _ = material_recipe(j)
        out[material_id(j)] = {"Icon": f"Material_{j:02d}", "Template": f"ProductionResource_{ingredients[0][0]}",
                               "ResourceType": 1, "PriceSoft": material_price(j),
                               "PriceHard": material_price_hard(j)}
    for k in range(1, PRODUCTS + 1):
        m1, _ = product_materials(k)
        template = out[material_id(m1)]["Template"]
        out[product_id(k)] = {"Icon": product_icon(k), "Template": template, "ResourceType": 2,
                              "PriceSoft": product_price(k), "PriceHard": product_price_hard(k)}
    return {"Resources": out}


# ---- MiningPoints -------------------------------------------------------------------

PRODUCTION_GRADES = [1, 10, 25, 50, 100, 200]
CAPACITY_GRADES = [1, 15, 40, 100]
SHIP_SPEED_GRADES = [1, 10, 25, 50, 100, 200]


def mining_points():
    points = {}
    for i in range(1, MINES + 1):
        p0, s0, k0 = production_base(i), ship_speed_base(i), ship_capacity_base(i)
        points[mine_id(i)] = {
            "UnlockPrice": unlock_price(i),
            "Distance": distance(i),
            "ProductionResources": [{"ResourceId": raw_id(r), "Weight": w} for r, w in mine_resources(i)],
            "UpgradePriceBase": upgrade_price_base(i),
            "UpgradePriceMultiplier": upgrade_price_multiplier(i),
            "ProductionSpeed": {"Base": p0, "Factor1": round(p0 * PRODUCTION_GROWTH[0], 6),
                                "Factor2": round(p0 * PRODUCTION_GROWTH[1], 6)},
            "ShipSpeed": {"Base": s0, "Factor1": SHIP_SPEED_GROWTH[0], "Factor2": SHIP_SPEED_GROWTH[1]},
            "ShipCapacity": {"Base": k0, "Factor1": round(k0 * CAPACITY_GROWTH[0], 6),
                             "Factor2": round(k0 * CAPACITY_GROWTH[1], 6)},
        }
    return {
        "MiningPoints": points,
        "UnlockedByDefaultMiningPoints": unlocked_by_default(),
        "ShipDef": {"ShipTemplate": "Ship",
                    "SpeedGradeTemplates": [f"Unit_Transporter_{a}_{b}" for a in range(1, 7) for b in range(1, 5)]},
        "MiningPointStatsSettings": {"ProductionSpeed": {"StatIcon": "Icon_ProductionSpeed"},
                                     "ShipSpeed": {"StatIcon": "Icon_ShipSpeed"},
                                     "ShipCapacity": {"StatIcon": "Icon_ShipCapacity"}},
        "MiningPointProductionGradesLevels": [{"GradeLevel": g} for g in PRODUCTION_GRADES],
        "MiningPointShipCapacityGradesLevels": [{"GradeLevel": g} for g in CAPACITY_GRADES],
        "MiningPointShipSpeedGradesLevels": [{"GradeLevel": g, "Icon": f"Icon_Unit_Transporter_{n + 1}_1"}
                                             for n, g in enumerate(SHIP_SPEED_GRADES)],
    }


# ---- Craft --------------------------------------------------------------------------

CRAFT_LEVELS = [(0, 1.0), (0, 1.0), (40, 1.25), (80, 1.5), (150, 1.75), (250, 2.0), (400, 2.5), (600, 3.0)]


def recipe_unlock_material(j):
    return 0 if j == 1 else nice(0.4 * unlock_price(max(2, material_stage_mine(j))))


def recipe_unlock_product(k):
    return 0 if k == 1 else nice(0.6 * unlock_price(min(MINES, product_stage_mine(k))))


def craft():
    recipes = []
    for j in range(1, MATERIALS + 1):
        ingredients, t = material_recipe(j)
        recipes.append({"OutputResourceId": material_id(j), "UnlockPrice": recipe_unlock_material(j),
                        "CraftTimeSeconds": t,
                        "Ingredients": [{"ResourceId": raw_id(r), "Value": n} for r, n in ingredients]})
    for k in range(1, PRODUCTS + 1):
        ingredients, t = product_recipe(k)
        recipes.append({"OutputResourceId": product_id(k), "UnlockPrice": recipe_unlock_product(k),
                        "CraftTimeSeconds": t,
                        "Ingredients": [{"ResourceId": material_id(i) if kind == "m" else raw_id(i), "Value": n}
                                        for kind, i, n in ingredients]})
    levels = [{"UnlockPrice": p, "SpeedMultiplier": m} for p, m in CRAFT_LEVELS]
    return {
        "CraftUnits": {
            "CraftUnitMaterials": {
                "SlotsUnlockPrices": [0] + [nice(0.5 * unlock_price(i)) for i in (5, 9, 14, 20, 27)],
                "SpeedUpgradeLevels": levels,
                "Recipes": [material_id(j) for j in range(1, MATERIALS + 1)]},
            "CraftUnitProducts": {
                "SlotsUnlockPrices": [0] + [nice(0.5 * unlock_price(i)) for i in (15, 20, 26, 32)],
                "SpeedUpgradeLevels": levels,
                "Recipes": [product_id(k) for k in range(1, PRODUCTS + 1)]},
        },
        "Recipes": recipes,
    }


# ---- Upgrades -----------------------------------------------------------------------

def bonus(kind, **fields):
    return typed("Upgrades.Bonuses." + kind, **fields)


STAT = {"ProductionSpeed": 0, "ShipSpeed": 1, "ShipCapacity": 2}


def upgrade_list():
    """(id, group, icon, rank, required, bonus) in tree order."""
    mat, prod = "CraftUnitMaterials", "CraftUnitProducts"
    u = []

    def add(uid, group, icon, rank, req, b):
        u.append((uid, group, icon, rank, req, b))

    unlock = lambda k: bonus("UnlockMiningPointsUpgradeBonusDef",
                             MiningPointsToUnlock=[mine_id(i) for i in mines_of_unlock_upgrade(k)])
    stat = lambda s, p: bonus("MiningPointStatIncreaseUpgradeBonusDef", Stat=STAT[s], IncreasePercentage=p)
    add("UnlockMiningPoints_01", "Mining", "Icon_Building_Mine_1", 2, [], unlock(1))
    add("UnlockCraftUnit_Materials", "Craft", "Icon_Building_Refinery_1", 2, [],
        bonus("UnlockCraftUnitUpgradeBonusDef", CraftUnitId=mat))
    add("MiningPoint_ProductionSpeed_01", "Mining", "Icon_ProductionSpeed", 3, ["UnlockMiningPoints_01"],
        stat("ProductionSpeed", 10))
    add("MiningPoint_ShipSpeed_01", "Mining", "Icon_ShipSpeed", 3, ["MiningPoint_ProductionSpeed_01"],
        stat("ShipSpeed", 10))
    add("UnlockMiningPoints_02", "Mining", "Icon_Building_Mine_1", 4, ["UnlockMiningPoints_01"], unlock(2))
    add("MiningPoint_ShipCapacity_01", "Mining", "Icon_ShipCapacity", 4, ["MiningPoint_ProductionSpeed_01"],
        stat("ShipCapacity", 10))
    add("CraftSpeed_Materials_01", "Craft", "IconBoostFactory", 4, ["UnlockCraftUnit_Materials"],
        bonus("CraftUnitIncreaseSpeedUpgradeBonusDef", CraftUnitId=mat, IncreasePercentage=20))
    add("ResourceSellPriceIncrease_Raw", "Economy", "IconBoostInvestments", 5, ["UnlockMiningPoints_02"],
        bonus("ResourcesSellPriceIncreaseUpgradeBonusDef", ResourceType=0, IncreasePercentage=10))
    add("UnlockPassiveIncome", "Economy", "Icon_Building_GoldMine_1", 5, ["UnlockCraftUnit_Materials"],
        bonus("UnlockPassiveIncomeUpgradeBonusDef"))
    add("UnlockMiningPoints_03", "Mining", "Icon_Building_Mine_1", 6, ["UnlockMiningPoints_02"], unlock(3))
    add("CraftDiscount_Materials", "Craft", "Icon_Building_Refinery_Special_1_1", 6, ["CraftSpeed_Materials_01"],
        bonus("CraftUnitResourcesDiscountUpgradeBonusDef", CraftUnitId=mat, DiscountPercentage=10))
    add("UnlockUnit_CleaningFactory", "Cleaning", "Icon_Building_CleaningFactory_1", 7, ["UnlockPassiveIncome"],
        bonus("UnlockCleaningFactoryUpgradeBonusDef"))
    add("UnlockMiningPoints_04", "Mining", "Icon_Building_Mine_2", 8, ["UnlockMiningPoints_03"], unlock(4))
    add("UnlockCraftUnit_Products", "Craft", "Icon_Building_Constructor_1", 8, ["CraftDiscount_Materials"],
        bonus("UnlockCraftUnitUpgradeBonusDef", CraftUnitId=prod))
    add("ResourceSellPriceIncrease_Materials", "Economy", "IconBoostInvestments", 9,
        ["ResourceSellPriceIncrease_Raw", "UnlockCraftUnit_Products"],
        bonus("ResourcesSellPriceIncreaseUpgradeBonusDef", ResourceType=1, IncreasePercentage=15))
    add("CraftDoubleOutput_Materials", "Craft", "Icon_Building_Refinery_Special_1_2", 9, ["CraftDiscount_Materials"],
        bonus("CraftUnitDoubleProductionChanceUpgradeBonusDef", CraftUnitId=mat, ChancePercentage=15))
    add("UnlockMiningPoints_05", "Mining", "Icon_Building_Mine_2", 10, ["UnlockMiningPoints_04"], unlock(5))
    add("UpgradeCleaning_AddBot", "Cleaning", "Icon_Building_CleaningFactory_2", 10, ["UnlockUnit_CleaningFactory"],
        bonus("UnlockCleaningBotUpgradeBonusDef", BotsCount=1))
    add("CraftSpeed_Products_01", "Craft", "IconBoostFactory", 11, ["UnlockCraftUnit_Products"],
        bonus("CraftUnitIncreaseSpeedUpgradeBonusDef", CraftUnitId=prod, IncreasePercentage=20))
    add("UnlockMiningPoints_06", "Mining", "Icon_Building_Mine_2", 12, ["UnlockMiningPoints_05"], unlock(6))
    add("CraftDiscount_Products", "Craft", "Icon_Building_Constructor_Special_1_1", 12, ["CraftSpeed_Products_01"],
        bonus("CraftUnitResourcesDiscountUpgradeBonusDef", CraftUnitId=prod, DiscountPercentage=10))
    add("MiningPoint_ProductionSpeed_02", "Mining", "Icon_ProductionSpeed", 13,
        ["MiningPoint_ShipSpeed_01", "MiningPoint_ShipCapacity_01"], stat("ProductionSpeed", 20))
    add("UnlockMiningPoints_07", "Mining", "Icon_Building_Mine_2", 14, ["UnlockMiningPoints_06"], unlock(7))
    add("UpgradeCleaning_CleaningSpeed", "Cleaning", "Icon_Building_CleaningFactory_3", 14,
        ["UpgradeCleaning_AddBot"], bonus("UpgradeCleaningSpeed", SpeedMultiplier=1.5))
    add("ResourceSellPriceIncrease_Products", "Economy", "IconBoostInvestments", 15,
        ["ResourceSellPriceIncrease_Materials"],
        bonus("ResourcesSellPriceIncreaseUpgradeBonusDef", ResourceType=2, IncreasePercentage=15))
    add("MiningPoint_ShipCapacity_02", "Mining", "Icon_ShipCapacity", 15, ["MiningPoint_ProductionSpeed_02"],
        stat("ShipCapacity", 20))
    add("UnlockMiningPoints_08", "Mining", "Icon_Building_Mine_2", 16, ["UnlockMiningPoints_07"], unlock(8))
    add("CraftDoubleOutput_Products", "Craft", "Icon_Building_Constructor_Special_1_2", 17, ["CraftDiscount_Products"],
        bonus("CraftUnitDoubleProductionChanceUpgradeBonusDef", CraftUnitId=prod, ChancePercentage=15))
    add("MiningPoint_ShipSpeed_02", "Mining", "Icon_ShipSpeed", 17, ["MiningPoint_ProductionSpeed_02"],
        stat("ShipSpeed", 20))
    add("UnlockMiningPoints_09", "Mining", "Icon_Building_Mine_2", 18, ["UnlockMiningPoints_08"], unlock(9))
    add("CraftSpeed_Materials_02", "Craft", "IconBoostFactory", 19, ["CraftDoubleOutput_Materials"],
        bonus("CraftUnitIncreaseSpeedUpgradeBonusDef", CraftUnitId=mat, IncreasePercentage=30))
    add("UnlockMiningPoints_10", "Mining", "Icon_Building_Mine_2", 20, ["UnlockMiningPoints_09"], unlock(10))
    add("CraftSpeed_Products_02", "Craft", "IconBoostFactory", 21, ["CraftDoubleOutput_Products"],
        bonus("CraftUnitIncreaseSpeedUpgradeBonusDef", CraftUnitId=prod, IncreasePercentage=30))
    add("UnlockMiningPoints_11", "Mining", "Icon_Building_Mine_2", 22, ["UnlockMiningPoints_10"], unlock(11))
    add("UnlockMiningPoints_12", "Mining", "Icon_Building_Mine_2", 24, ["UnlockMiningPoints_11"], unlock(12))
    return u


def craft_unlocked_at_rank(unit_upgrade):
    return {uid: rank for uid, _, _, rank, _, _ in upgrade_list()}[unit_upgrade]


def stage_mine_of_rank(rank):
    """The newest point a player of that rank is expected to own."""
    return min(MINES, max(2, rank_mine(rank) - 1))


def resource_cost(rank):
    """What an upgrade of that rank costs: the newest raw resource, then crafted goods once they exist."""
    s = stage_mine_of_rank(rank)
    r = mine_resource(s)
    p = production_base(s) * stat_value(1, *PRODUCTION_GROWTH, 5)
    cost = [rprice(raw_id(r), nice(p * 240))]
    if rank >= craft_unlocked_at_rank("UnlockCraftUnit_Materials") + 1:
        j = max(1, r - 3)
        _, t = material_recipe(j)
        cost.append(rprice(material_id(j), max(5, round(300 / t))))
    if rank >= craft_unlocked_at_rank("UnlockCraftUnit_Products") + 2:
        j = max(1, r - 3)
        k = max(kk for kk in range(1, PRODUCTS + 1) if product_materials(kk)[0] <= max(1, j - 2))
        _, t = product_recipe(k)
        cost.append(rprice(product_id(k), max(3, round(300 / t))))
    return cost


# the first two upgrades are the first tutorial purchase: their price is what the tutorial hands out
TUTORIAL_CRAFT_UNLOCK_COST = [rprice(raw_id(1), 60), rprice(raw_id(2), 40)]


def upgrades():
    out = {}
    for uid, group, icon, rank, req, b in upgrade_list():
        cost = TUTORIAL_CRAFT_UNLOCK_COST if uid == "UnlockCraftUnit_Materials" else resource_cost(rank)
        out[uid] = {"Icon": icon, "UpgradeGroup": group, "UnlockPriceRecourses": cost, "RequiredRank": rank,
                    "RequiredUpgrades": req, "UpgradeBonus": b}

    def group(bg, icon_bg, circle_bg, circle_fg, line):
        return {"UiColorBgr": color(bg), "UiColorIconBgr": color(icon_bg), "ColorUpgradeCircleBgr": color(circle_bg),
                "ColorUpgradeCircleFgr": color(circle_fg), "LineColor": color(line)}
    return {
        "Upgrades": out,
        "FallbackUpgradeGroup": "Mining",
        "UpgradeGroups": {
            "Mining": group("2D4E7AFF", "3F6FA8FF", "1B2F4AFF", "5BC0FFFF", "5BC0FFFF"),
            "Craft": group("7A4A2DFF", "A8683FFF", "4A2C1BFF", "FFA65BFF", "FFA65BFF"),
            "Economy": group("2D7A45FF", "3FA862FF", "1B4A2AFF", "6BFF8EFF", "6BFF8EFF"),
            "Cleaning": group("5A2D7AFF", "7E3FA8FF", "341B4AFF", "C78BFFFF", "C78BFFFF"),
        },
    }


# ---- PassiveIncome ------------------------------------------------------------------

PASSIVE_LEVELS = 10


def passive_stage_mine(level):
    return min(MINES, 8 + 3 * level)


def passive_income():
    income = [{"PropertyValue": 0, "UnlockPriceRecourses": []}]
    capacity = [{"PropertyValue": 0, "UnlockPriceRecourses": []}]
    for lvl in range(1, PASSIVE_LEVELS + 1):
        s = passive_stage_mine(lvl)
        per_minute = nice(60 * smooth_value(s) * 0.5)
        last = lvl == PASSIVE_LEVELS
        r = mine_resource(s)
        p = production_base(s) * stat_value(1, *PRODUCTION_GROWTH, 5)
        j = max(1, r - 3)
        cost_income = [] if last else [rprice(raw_id(r), nice(p * 300)), rprice(material_id(j), 10 + 2 * lvl)]
        cost_capacity = [] if last else [rprice(raw_id(max(1, r - 1)), nice(p * 240)),
                                          rprice(material_id(max(1, j - 1)), 8 + 2 * lvl)]
        income.append({"PropertyValue": per_minute, "UnlockPriceRecourses": cost_income})
        capacity.append({"PropertyValue": nice(per_minute * (90 + 15 * lvl)), "UnlockPriceRecourses": cost_capacity})
    return {"GoldAmountOnUnlockPercentage": 50, "IncomeUpgrades": income, "CapacityUpgrades": capacity}


# ---- Common -------------------------------------------------------------------------

LOBBY_UNLOCK = {"CraftUnlockRank": 2, "UpgradesUnlockRank": 2, "ManagersUnlockRank": 4, "ShopUnlockRank": 3}
DOUBLE_PRODUCTION_RANK = 5


def common():
    return {
        "OfflineIncome": {"MinTimeForOfflineIncomeSeconds": 300, "OfflineIncomeTimeLimitSeconds": 4 * 3600,
                          "IncreasedOfflineIncomeTimeLimitSeconds": 12 * 3600},
        "DoubleProduction": {
            "UnlockGameEventTrigger": rank_trigger(DOUBLE_PRODUCTION_RANK),
            "ExtensionTimePerAdInMinutes": 30,
            "ExtensionTimeMaxInMinutes": 240,
            "ReloadingTimeInMinutes": 240,
            "RewardPoints": [
                {"TargetTimeMinutes": 30, "Reward": r_networth(3), "Icon": "Icon_Reward_CurrencySoft"},
                {"TargetTimeMinutes": 90, "Reward": r_currency("Hard", 10), "Icon": "Icon_Bank_Hard_1"},
                {"TargetTimeMinutes": 150, "Reward": r_currency("ManagerUpgrade", 30), "Icon": "IconManagersCurrency_1"},
                {"TargetTimeMinutes": 240, "Reward": r_lootbox("LootBox_Basic"), "Icon": "Icon_Lootbox_1"},
            ],
        },
        "LobbyFeaturesUnlock": dict(LOBBY_UNLOCK),
        "CleanZoneProgress": {"AvailableStationsToZoneRadius": [
            {"StationsCount": n, "ZoneRadius": r} for n, r in
            [(0, 25.0), (3, 35.0), (6, 45.0), (10, 60.0), (15, 75.0), (20, 90.0), (25, 105.0), (30, 120.0),
             (35, 135.0), (40, 150.0)]]},
    }


# ---- Managers -----------------------------------------------------------------------

MANAGER_TIERS = [1] * 7 + [2] * 5 + [3] * 3
TIER_NAMES = {1: "Rare", 2: "Epic", 3: "Legendary"}
MANAGER_LEVELS = 10  # highest level; tables have MANAGER_LEVELS + 1 entries
TIER_STEP = {1: 0.2, 2: 0.3, 3: 0.4}
UPGRADE_TABLES = {
    1: ([1, 2, 4, 8, 12, 18, 25, 35, 50, 70], [0, 10, 25, 50, 100, 200, 350, 600, 1000, 1600]),
    2: ([1, 2, 3, 6, 10, 15, 20, 30, 40, 55], [0, 20, 50, 100, 200, 400, 700, 1200, 2000, 3200]),
    3: ([1, 1, 2, 4, 6, 10, 14, 20, 28, 38], [0, 30, 75, 150, 300, 600, 1050, 1800, 3000, 4800]),
}
ONE_CARD_PRICE_HARD = {"Rare": 5, "Epic": 15, "Legendary": 40}
# which stats each manager boosts (ProductionSpeed, ShipSpeed, ShipCapacity)
MANAGER_STATS = [
    (1, 0, 0), (0, 1, 0), (0, 0, 1), (1, 0, 0), (0, 1, 0), (0, 0, 1), (1, 0, 0),
    (1, 1, 0), (1, 0, 1), (0, 1, 1), (1, 1, 0), (1, 0, 1),
    (1, 1, 1), (1, 1, 1), (1, 1, 1),
]


def manager_id(n):
    return f"Manager_{n:02d}"


def managers():
    out = {}
    for n in range(1, 16):
        tier = MANAGER_TIERS[n - 1]
        ps, ss, sc = MANAGER_STATS[n - 1]
        step = TIER_STEP[tier]
        mults = []
        for lvl in range(MANAGER_LEVELS + 1):
            m = round(1 + step * lvl, 4)
            mults.append({"ProductionSpeedMultiplier": m if ps else 1, "ShipSpeedMultiplier": m if ss else 1,
                          "ShipCapacityMultiplier": m if sc else 1})
        out[manager_id(n)] = {"Icon": f"Manager_{n:02d}", "Template": f"ManagerTemplate_{n:02d}", "Tier": tier,
                              "ManagerUpgrades": {"ProductionSpeed": bool(ps), "ShipSpeed": bool(ss),
                                                  "ShipCapacity": bool(sc), "Multipliers": mults}}

    def tier_ui(primary, secondary, name, rarity, stat, bgr, card):
        return {"Primary": color(primary), "Secondary": color(secondary), "NameColor": color(name),
                "UpgradeDialogPrimary": color(primary), "UpgradeDialogSecondary": color(secondary),
                "UpgradeDialogRarityBgr": color(rarity), "ColorMiningPointStat": color(stat),
                "MiningPointBonusSpriteBgr": bgr, "CardImage": card}
    tables = {}
    for tier, (cards, cur) in UPGRADE_TABLES.items():
        tables[TIER_NAMES[tier]] = {"UpgradeTable": [{"Cards": c, "ManagersCurrency": m} for c, m in zip(cards, cur)]
                                    + [{"Cards": 0, "ManagersCurrency": 0}]}
    return {
        "Managers": out,
        "TierUISettings": {
            "Rare": tier_ui("2BA9A4FF", "1E7A76FF", "E6FFFEFF", "2BA9A4FF", "5FE3DDFF", "Bgr_ManagerBonus_Blue",
                            "ManagerCard_Rare"),
            "Epic": tier_ui("9B59D0FF", "6C3A94FF", "F5E6FFFF", "9B59D0FF", "C994F5FF", "Bgr_ManagerBonus_Purple",
                            "ManagerCard_Epic"),
            "Legendary": tier_ui("E89522FF", "A8641AFF", "FFF4E0FF", "E89522FF", "FFC266FF",
                                 "Bgr_ManagerBonus_Orange", "ManagerCard_Legendary"),
        },
        "UpgradeRequirements": tables,
        "OneCardPriceHard": dict(ONE_CARD_PRICE_HARD),
        "ViewBehaviour": {"MinStayTime": 3.0, "MaxStayTime": 8.0, "EmojiDuration": 2.0},
    }


# ---- Boosters -----------------------------------------------------------------------

BOOSTERS = ["MiningSpeedUp", "MiningPointStats", "CraftSpeedUp", "TimeSkip_1", "TimeSkip_4", "TimeSkip_24",
            "SoftBonus"]


def boosters():
    bb = "Boosters.BoosterBonusDef."

    def b(icon, hard, ads, bonus_def, bg):
        return {"Icon": icon, "Price": price("Hard", hard), "CanActivateForAds": ads, "Bonus": bonus_def,
                "ColorRewardBgr": color(bg)}
    return {
        "BoostersInMenu": ["MiningSpeedUp", "MiningPointStats", "CraftSpeedUp", "SoftBonus"],
        "Boosters": {
            "MiningSpeedUp": b("IconBoostProduction", 20, True,
                               typed(bb + "AllMiningPointsStatsBoosterBonusDef",
                                     BoostStats={"ProductionSpeed": 100.0, "ShipSpeed": 50.0, "ShipCapacity": 50.0},
                                     DurationSeconds=900.0), "3F8FD9FF"),
            "MiningPointStats": b("IconBoostPeak", 10, True,
                                  typed(bb + "MiningPointStatsBoosterBonusDef", BoostMultiplier=3,
                                        DurationSeconds=600.0), "D96B3FFF"),
            "CraftSpeedUp": b("IconBoostFactory", 15, True,
                              typed(bb + "CraftSpeedBoosterBonusDef", BoostMultiplier=2, DurationSeconds=900.0),
                              "D9A93FFF"),
            "TimeSkip_1": b("Icon_TimeSkipBooster_1", 15, False,
                            typed(bb + "TimeSkipBoosterBonusDef", TimeMinutes=60.0), "5A6FD9FF"),
            "TimeSkip_4": b("Icon_TimeSkipBooster_2", 50, False,
                            typed(bb + "TimeSkipBoosterBonusDef", TimeMinutes=240.0), "7A5AD9FF"),
            "TimeSkip_24": b("Icon_TimeSkipBooster_3", 250, False,
                             typed(bb + "TimeSkipBoosterBonusDef", TimeMinutes=1440.0), "A85AD9FF"),
            "SoftBonus": b("IconBoostInvestments", 25, True,
                           typed(bb + "SoftBoosterBonusDef", NetWorthPercentage=10), "4FB35AFF"),
        },
    }


# ---- CleaningPoints -----------------------------------------------------------------

CLEANING_RANK = 7


def cleaning_points():
    cl = "Cleaning."
    return {
        "RobotsInitialCount": 1,
        "DirtyPointsMaxCount": 5,
        "UnlockRank": {"Rank": CLEANING_RANK},
        "Rewards": [
            typed(cl + "BoosterCleaningRewardGroupDef", Weight=30, Reward=[
                {"Weight": w, "Booster": bid} for bid, w in
                [("MiningSpeedUp", 30), ("MiningPointStats", 30), ("CraftSpeedUp", 20), ("TimeSkip_1", 15),
                 ("SoftBonus", 5)]]),
            typed(cl + "HardCurrencyCleaningRewardGroupDef", Weight=15, Reward={"AmountMin": 3, "AmountMax": 11}),
            typed(cl + "ManagerCurrencyCleaningRewardGroupDef", Weight=20, Reward={"AmountMin": 5, "AmountMax": 21}),
            typed(cl + "LootBoxCleaningRewardGroupDef", Weight=5, Reward={"LootBoxId": "LootBox_Basic"}),
            typed(cl + "ResourceCleaningRewardGroupDef", Weight=20, Reward=(
                [{"Weight": 10, "ResourceId": raw_id(r), "Time": 20.0} for r in range(1, RAW + 1)]
                + [{"Weight": 6, "ResourceId": material_id(j), "Time": 15.0} for j in range(1, MATERIALS + 1)])),
            typed(cl + "SoftBoosterCleaningRewardGroupDef", Weight=10, Reward={"NetWorthPercentage": 5}),
        ],
        "DirtyPoints": [{"TimeToClean": t, "RefreshTime": r} for t, r in
                        [(5, 2), (10, 10), (20, 20), (30, 30), (45, 45), (60, 60)]],
    }


# ---- LootBoxes ----------------------------------------------------------------------

def loot_boxes():
    dg = "LootBoxes.DropGroups."

    def cur(entries):
        return typed(dg + "CurrencyLootBoxDropGroup", ChancePercentage=100, CurrenciesForDrop=[
            {"CurrencyId": c, "Weight": w, "MinAmount": a, "MaxAmount": b} for c, w, a, b in entries])

    def boost(chance, entries):
        return typed(dg + "BoostersLootBoxDropGroup", ChancePercentage=chance, BoostersForDrop=[
            {"BoosterId": bid, "Weight": w, "MinAmount": a, "MaxAmount": b} for bid, w, a, b in entries])

    def cards(by_tier):
        return typed(dg + "ManagerCardsLootBoxDropGroup", ChancePercentage=100, ManagerCardsDropByTier={
            t: {"CardsCountMin": a, "CardsCountMax": b, "ManagersCountMin": c, "ManagersCountMax": d}
            for t, (a, b, c, d) in by_tier.items()})
    return {
        "LootBoxes": {
            "LootBox_Basic": {
                "LootBoxViewId": "LootBox_Basic",
                "DropGroups": [cur([("Soft", 60, 2, 5), ("Hard", 20, 5, 15), ("ManagerUpgrade", 20, 10, 30)]),
                               cards({"Rare": (2, 4, 1, 2)}),
                               boost(50, [("MiningSpeedUp", 30, 1, 1), ("MiningPointStats", 30, 1, 1),
                                          ("CraftSpeedUp", 20, 1, 1), ("TimeSkip_1", 20, 1, 1)])],
                "PredefinedDrop": {"1": {"Rewards": [r_cards(manager_id(2), 2), r_currency("ManagerUpgrade", 20)]}},
            },
            "LootBox_Premium": {
                "LootBoxViewId": "LootBox_Premium",
                "DropGroups": [cur([("Soft", 40, 5, 10), ("Hard", 30, 20, 40), ("ManagerUpgrade", 30, 40, 80)]),
                               cards({"Rare": (4, 8, 1, 2), "Epic": (2, 4, 1, 1)}),
                               boost(100, [("MiningSpeedUp", 30, 1, 2), ("MiningPointStats", 25, 1, 2),
                                           ("CraftSpeedUp", 25, 1, 2), ("TimeSkip_1", 15, 1, 2),
                                           ("TimeSkip_4", 5, 1, 1)])],
                "PredefinedDrop": {"1": {"Rewards": [r_cards(manager_id(8), 3), r_currency("Hard", 30),
                                                     r_booster("MiningSpeedUp", 2)]}},
            },
            "LootBox_Legendary": {
                "LootBoxViewId": "LootBox_Legendary",
                "DropGroups": [cur([("Soft", 40, 10, 20), ("Hard", 30, 50, 100), ("ManagerUpgrade", 30, 100, 200)]),
                               cards({"Epic": (6, 10, 1, 2), "Legendary": (3, 5, 1, 1)}),
                               boost(100, [("MiningSpeedUp", 30, 2, 3), ("MiningPointStats", 20, 2, 3),
                                           ("CraftSpeedUp", 20, 2, 3), ("TimeSkip_4", 20, 1, 2),
                                           ("TimeSkip_24", 10, 1, 1)])],
            },
        },
        "LootBoxViews": {
            "LootBox_Basic": {"Icon": "Icon_Lootbox_1", "Template": "Lootbox_1", "Tier": 1,
                              "OpeningAnimationDuration": 1.5, "AppearAnimationDuration": 0.8},
            "LootBox_Premium": {"Icon": "Icon_Lootbox_2", "Template": "Lootbox_2", "Tier": 2,
                                "OpeningAnimationDuration": 1.8, "AppearAnimationDuration": 0.9},
            "LootBox_Legendary": {"Icon": "Icon_Lootbox_3", "Template": "Lootbox_3", "Tier": 3,
                                  "OpeningAnimationDuration": 2.2, "AppearAnimationDuration": 1.0},
        },
        "LootBoxTierSettings": {
            t: {"BackgroundColor": color(c), "VfxLootBoxOpenedIdle": f"Lootbox_Opened_{t}",
                "VfxLootBoxTouch": f"Lootbox_Touch_{t}", "VfxUiCardGlow": f"UI_Lootbox_Card_{t}"}
            for t, c in [("Rare", "2BA9A4FF"), ("Epic", "9B59D0FF"), ("Legendary", "E89522FF")]},
    }


# ---- Ranks --------------------------------------------------------------------------

def quest(kind, target=None, **fields):
    t = typed("Ranks.QuestTriggers." + kind, **fields)
    if target is not None:
        t["TargetValue"] = target
    return {"Trigger": t}


USE_BOOSTER_QUESTS = {3: "MiningPointStats", 6: "MiningSpeedUp", 9: "CraftSpeedUp", 13: "TimeSkip_1",
                      17: "SoftBonus", 21: "MiningSpeedUp"}
BOOSTER_REWARDS = {2: ("MiningPointStats", 2), 5: ("MiningSpeedUp", 2), 8: ("CraftSpeedUp", 2),
                   12: ("TimeSkip_1", 1), 16: ("SoftBonus", 2), 20: ("MiningSpeedUp", 3), 23: ("TimeSkip_4", 1)}
CARD_REWARDS = {3: (manager_id(1), 2), 4: (manager_id(3), 2), 6: (manager_id(5), 3), 9: (manager_id(9), 2),
                14: (manager_id(11), 3), 19: (manager_id(13), 2)}
LOOTBOX_REWARDS = {2: "LootBox_Basic", 4: "LootBox_Basic", 5: "LootBox_Premium", 7: "LootBox_Basic",
                   10: "LootBox_Premium", 12: "LootBox_Legendary", 15: "LootBox_Premium", 18: "LootBox_Basic",
                   20: "LootBox_Premium", 22: "LootBox_Basic", 24: "LootBox_Legendary"}


def spent_by_mine(i):
    """Soft an average player has spent when point i is bought: unlocks plus about as much on stat upgrades."""
    return 2 * sum(unlock_price(m) for m in range(1, i + 1))


def rank_quests(r):
    m = rank_mine(r)
    quests = [quest("UnlockMiningPointQuestTriggerDef", MiningPointId=mine_id(m))]
    earn = nice(0.6 * unlock_price(m)) if r > 1 else 150
    quests.append(quest("CurrencyQuestTriggerDef", earn, CurrencyId="Soft", Type=1))
    ranked = [uid for uid, _, _, rank, _, _ in upgrade_list() if rank == r]
    if ranked:
        quests.append(quest("UnlockUpgradeQuestTriggerDef", UpgradeId=ranked[0]))
    if r in USE_BOOSTER_QUESTS:
        quests.append(quest("UseBoosterQuestTriggerDef", 1, BoosterId=USE_BOOSTER_QUESTS[r]))
    if r % 6 == 0:
        quests.append(quest("AccumulateNetWorthQuestTriggerDef", nice(0.8 * spent_by_mine(m))))
    s = stage_mine_of_rank(r)
    res = mine_resource(s)
    if r >= 3 and r % 2 == 1:
        j = max(1, res - 3)
        kind = 1 if r % 4 == 1 else 0  # earn or hold a material
        quests.append(quest("ProductionResourceQuestTriggerDef", 20 + 2 * r, ResourceId=material_id(j), Type=kind))
    elif r >= 10 and r % 2 == 0:
        j = max(1, res - 3)
        k = max(kk for kk in range(1, PRODUCTS + 1) if product_materials(kk)[0] <= max(1, j - 2))
        quests.append(quest("ProductionResourceQuestTriggerDef", 10 + r // 2, ResourceId=product_id(k), Type=1))
    elif r in (2, 4, 8):
        p = production_base(s) * stat_value(1, *PRODUCTION_GROWTH, 5)
        quests.append(quest("ProductionResourceQuestTriggerDef", nice(p * 300), ResourceId=raw_id(res), Type=1))
    return quests


def rank_rewards(r):
    rewards = [r_currency("Hard", 10 + 2 * r), r_currency("ManagerUpgrade", 15 * r)]
    if r in CARD_REWARDS:
        rewards.append(r_cards(*CARD_REWARDS[r]))
    if r in BOOSTER_REWARDS:
        rewards.append(r_booster(*BOOSTER_REWARDS[r]))
    if r in LOOTBOX_REWARDS:
        rewards.append(r_lootbox(LOOTBOX_REWARDS[r]))
    if r % 5 == 3:
        rewards.append(r_networth(10))
    return rewards


def rank_image(r):
    return f"RankScene_{(max(1, r) - 1) * 15 // (RANKS - 1) + 1}"


def ranks():
    out = [{"RankImage": rank_image(1), "Quests": [], "Rewards": []}]
    for r in range(1, RANKS + 1):
        last = r == RANKS
        quests = rank_quests(r) if not last else [
            quest("UnlockMiningPointQuestTriggerDef", MiningPointId=mine_id(MINES)),
            quest("AccumulateNetWorthQuestTriggerDef", nice(spent_by_mine(MINES)))]
        out.append({"RankImage": rank_image(r), "Quests": quests, "Rewards": [] if last else rank_rewards(r)})
    return {"Ranks": out}


# ---- Offers, Placements, Shop, VipOffers --------------------------------------------

def offer(rewards, price_type=0, hard=None, rank=None, sku="shop", one_time=False, lifetime=None, between=0,
          carousel=None, recharge=None, placement=None, oid=None):
    o = {"PriceType": price_type}
    if price_type == 2:
        o["CurrencyPrice"] = price("Hard", hard)
    if rank is not None:
        o["UnlockGameEventTrigger"] = rank_trigger(rank)
    o["Rewards"] = rewards
    o["SkuGroup"] = sku
    o["PlacementId"] = placement or ("offer_" + oid.lower())
    o["IsOneTimeOffer"] = one_time
    o["HasLifetime"] = lifetime is not None
    o["LifetimeSeconds"] = lifetime or 0
    o["TimeBetweenConsumesSeconds"] = between
    o["ShowOnMainScreenCarousel"] = carousel is not None
    o["IconMainScreenCarousel"] = carousel or ""
    o["IsRechargeable"] = recharge is not None
    o["ConsumesNumber"] = recharge[0] if recharge else 0
    o["RechargeTimeVariants"] = [{"Hours": h, "Minutes": mm} for h, mm in (recharge[1] if recharge else [])]
    return o


RANK_PACKS = {10: 150, 15: 250, 20: 400}


def offer_table():
    t = {}

    def add(oid, **kw):
        t[oid] = offer(oid=oid, **kw)
    add("Starter_Pack", rewards=[r_cards(manager_id(8), 3), r_booster("MiningSpeedUp", 3), r_lootbox("LootBox_Premium"),
                                 r_currency("ManagerUpgrade", 100)],
        price_type=2, hard=80, rank=3, sku="starter", one_time=True, lifetime=48 * 3600,
        carousel="Icon_Offer_StarterPack")
    add("NoAds", rewards=[r_plain("NoAdsRewardDef")], price_type=2, hard=400, sku="permanent", one_time=True)
    add("DoubleIncome", rewards=[r_plain("MiningPointsStatsBonusRewardDef")], price_type=2, hard=600, rank=6,
        sku="permanent", one_time=True, carousel="Icon_Offer_DoubleIncome")
    add("DoubleCraftSpeed", rewards=[r_plain("CraftUnitsProductionBonusRewardDef")], price_type=2, hard=400, rank=8,
        sku="permanent", one_time=True, carousel="Icon_Offer_DoubleCraftSpeed")
    add("OfflineIncome", rewards=[r_plain("IncreasedOfflineIncomeRewardDef")], price_type=2, hard=250, rank=5,
        sku="permanent", one_time=True, carousel="Icon_Offer_OfflineIncome")
    add("Offer_Cleaning_Bots", rewards=[r_bots(2)], price_type=2, hard=200, rank=CLEANING_RANK, sku="permanent",
        one_time=True)
    packs = {10: [r_cards(manager_id(10), 4), r_booster("TimeSkip_4", 2), r_lootbox("LootBox_Premium"),
                  r_currency("ManagerUpgrade", 400)],
             15: [r_cards(manager_id(13), 3), r_booster("MiningSpeedUp", 5), r_lootbox("LootBox_Legendary"),
                  r_currency("ManagerUpgrade", 800)],
             20: [r_cards(manager_id(15), 4), r_booster("TimeSkip_24", 1), r_lootbox("LootBox_Legendary"),
                  r_currency("ManagerUpgrade", 1500)]}
    for rank, hard in RANK_PACKS.items():
        add(f"Rank_{rank}_Pack", rewards=packs[rank], price_type=2, hard=hard, rank=rank, sku="rank_pack",
            one_time=True, lifetime=24 * 3600, carousel="Icon_Offer_StarterPack")
    for box, hard in [("Basic", 30), ("Premium", 90), ("Legendary", 250)]:
        add(f"Offer_LootBox_{box}", rewards=[r_lootbox(f"LootBox_{box}")], price_type=2, hard=hard, sku="lootbox")
    add("Offer_LootBox_Ad", rewards=[r_lootbox("LootBox_Basic")], price_type=3, sku="lootbox",
        recharge=(2, [(0, 0), (12, 0)]))
    add("Offer_Hard_Daily", rewards=[r_currency("Hard", 10)], price_type=0, sku="hard", recharge=(1, [(0, 0)]))
    add("Offer_Hard_Ad", rewards=[r_currency("Hard", 5)], price_type=3, sku="hard", between=300,
        recharge=(5, [(0, 0)]))
    for size, hard, amount in [("Small", 20, 50), ("Medium", 80, 250), ("Large", 250, 900)]:
        add(f"Offer_ManagerCurrency_{size}", rewards=[r_currency("ManagerUpgrade", amount)], price_type=2, hard=hard,
            sku="manager_currency")
    add("Offer_ManagerCurrency_Ad", rewards=[r_currency("ManagerUpgrade", 20)], price_type=3, sku="manager_currency",
        between=300, recharge=(3, [(0, 0)]))
    return t


def offers():
    return {"Offers": offer_table()}


PLACEMENT_CONSTANTS = ["cheat", "tutorial", "mining_point_stat_upgrade", "mining_point_unlock", "resources_sell",
                       "unlock_craft_slot", "unlock_craft_recipe", "upgrade_craft_level", "collect_passive_income",
                       "collect_passive_income_doubled", "activate_double_production", "rank_up_rewards",
                       "manager_upgrade", "managers_dialog", "booster", "cleaning_reward", "cleaning_skip_time",
                       "cleaning_double_reward", "dynamic_shop_item", "vip_offer", "vip_offer_booster"]


def placements():
    names = list(PLACEMENT_CONSTANTS)
    for o in offer_table().values():
        if o["PlacementId"] not in names:
            names.append(o["PlacementId"])
    return {"Placements": names}


def shop():
    sb = "Shop.ShopBlocks."

    def slots(*colors):
        return [{"OverrideIconSprite": icon, "ColorBgr": color(c)} for icon, c in colors]

    def cell(oid, icon, c):
        return {"OfferId": oid, "OverrideIcon": True, "OverrideIconSprite": icon, "ColorBgr": color(c)}
    composite = [
        {"OfferId": "Starter_Pack", "SlotDefs": slots(("Manager_08", "9B59D0FF"), ("IconBoostProduction", "3F8FD9FF"),
                                                      ("Icon_Lootbox_2", "9B59D0FF"),
                                                      ("IconManagersCurrency_2", "B388FFFF"))},
        {"OfferId": "Rank_10_Pack", "SlotDefs": slots(("Manager_10", "9B59D0FF"), ("Icon_TimeSkipBooster_2", "7A5AD9FF"),
                                                      ("Icon_Lootbox_2", "9B59D0FF"),
                                                      ("IconManagersCurrency_2", "B388FFFF"))},
        {"OfferId": "Rank_15_Pack", "SlotDefs": slots(("Manager_13", "E89522FF"), ("IconBoostProduction", "3F8FD9FF"),
                                                      ("Icon_Lootbox_3", "E89522FF"),
                                                      ("IconManagersCurrency_3", "B388FFFF"))},
        {"OfferId": "Rank_20_Pack", "SlotDefs": slots(("Manager_15", "E89522FF"), ("Icon_TimeSkipBooster_3", "A85AD9FF"),
                                                      ("Icon_Lootbox_3", "E89522FF"),
                                                      ("IconManagersCurrency_3", "B388FFFF"))},
    ]
    return {
        "ShopBlocks": [
            typed(sb + "CompositeOffersShopBlockDef", ShopBlockId="StarterPack", MinRank=1, Offers=composite),
            typed(sb + "BoostersShopBlockDef", ShopBlockId="Boosters", MinRank=1,
                  BoosterIds=["MiningSpeedUp", "MiningPointStats", "CraftSpeedUp", "SoftBonus"]),
            typed(sb + "TimeSkipBoostersShopBlockDef", ShopBlockId="TimeSkipBoosters", MinRank=3,
                  BoosterIds=["TimeSkip_1", "TimeSkip_4", "TimeSkip_24"]),
            typed(sb + "DynamicItemsShopBlockDef", ShopBlockId="DynamicItems", MinRank=4),
            typed(sb + "GridShopBlockDef", ShopBlockId="LootBoxes", MinRank=1, Offers=[
                cell("Offer_LootBox_Ad", "Icon_Lootbox_1", "2BA9A4FF"),
                cell("Offer_LootBox_Basic", "Icon_Lootbox_1", "2BA9A4FF"),
                cell("Offer_LootBox_Premium", "Icon_Lootbox_2", "9B59D0FF"),
                cell("Offer_LootBox_Legendary", "Icon_Lootbox_3", "E89522FF")]),
            typed(sb + "GridShopBlockDef", ShopBlockId="ManagerCurrencyPacks", MinRank=4, Offers=[
                cell("Offer_ManagerCurrency_Ad", "IconManagersCurrency_1", "B388FFFF"),
                cell("Offer_ManagerCurrency_Small", "IconManagersCurrency_1", "B388FFFF"),
                cell("Offer_ManagerCurrency_Medium", "IconManagersCurrency_2", "B388FFFF"),
                cell("Offer_ManagerCurrency_Large", "IconManagersCurrency_3", "B388FFFF")]),
            typed(sb + "GridShopBlockDef", ShopBlockId="HardPacks", MinRank=1, Offers=[
                cell("Offer_Hard_Daily", "Icon_Bank_Hard_1", "4FC3F7FF"),
                cell("Offer_Hard_Ad", "Icon_Bank_Hard_2", "4FC3F7FF")]),
            typed(sb + "IndividualOffersShopBlockDef", ShopBlockId="SpecialOffers", MinRank=1,
                  OfferIds=["DoubleIncome", "DoubleCraftSpeed", "OfflineIncome", "NoAds"]),
        ],
        "DynamicShopItems": {
            "UnlockEvent": rank_trigger(4),
            "RefreshTimeSeconds": 14400.0,
            "Slots": [
                {"ForAds": True, "ShopItems": [{"ItemType": 3, "Weight": 50, "Amount": 30},
                                               {"ItemType": 4, "Weight": 30, "Amount": 20},
                                               {"ItemType": 0, "Weight": 20, "Amount": 1}]},
                {"ForAds": False, "ShopItems": [{"ItemType": 0, "Weight": 50, "Amount": 1},
                                                {"ItemType": 1, "Weight": 35, "Amount": 1},
                                                {"ItemType": 2, "Weight": 15, "Amount": 1}]},
                {"ForAds": False, "ShopItems": [{"ItemType": 3, "Weight": 40, "Amount": 60},
                                                {"ItemType": 4, "Weight": 35, "Amount": 40},
                                                {"ItemType": 5, "Weight": 25, "Amount": 15}]},
                {"ForAds": False, "ShopItems": [{"ItemType": 1, "Weight": 60, "Amount": 1},
                                                {"ItemType": 2, "Weight": 40, "Amount": 1}]},
            ],
        },
    }


VIP_RANK = 3


def vip_offers():
    vo = "VipOffers.Offers."
    return {
        "UnlockGameEventTrigger": rank_trigger(VIP_RANK),
        "OfferActiveTimeSeconds": 60.0,
        "OfferCooldownSeconds": 300.0,
        "VipOffers": {
            "VipOffer_Soft": typed(vo + "VipOfferSoftDef", Weight=60, IsFree=False,
                                   RobotTemplate="VipOfferRobotView_Soft", NetWorthPercentageByRejects=[
                                       {"RejectsCount": 0, "NetWorthPercentage": 10.0},
                                       {"RejectsCount": 2, "NetWorthPercentage": 7.0},
                                       {"RejectsCount": 5, "NetWorthPercentage": 5.0}]),
            "VipOffer_Booster": typed(vo + "VipOfferBoosterDef", Weight=40, IsFree=False,
                                      RobotTemplate="VipOfferRobotView_Booster", BoosterId="MiningSpeedUp"),
        },
    }


def soft_tutorials():
    return {"IdleTimeByRank": {"1": 8.0, "3": 12.0, "6": 20.0, "10": 30.0, "15": 45.0}}
