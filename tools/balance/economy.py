"""Economy formulas: the numbers every section of the design data is built from.

docs/BALANCE.md explains each formula and the pacing it aims at; sim.py checks it.
"""
import math

MINES = 40
RAW = 20
MATERIALS = 21
PRODUCTS = 36
RANKS = 25  # the highest rank; the rank list has RANKS + 1 entries (entry 0 unused)


def nice(x):
    """Rounds to 3 significant digits (2 below 1000) so prices read well."""
    if x <= 0:
        return 0
    digits = 2 if x < 1000 else 3
    e = math.floor(math.log10(x)) - digits + 1
    v = round(x / 10 ** e) * 10 ** e
    return int(v) if v >= 1 and abs(v - round(v)) < 1e-9 else float(f"{v:.6g}")


def mine_id(i):
    return f"Mine_{i:02d}"


def raw_id(r):
    return f"Resource_{r}"


def material_id(j):
    return f"Material_{j}"


def product_id(k):
    return f"Product_{k}"


# ---- raw resources and mining points ------------------------------------------------

def mine_resource(i):
    """The newest raw resource of mining point i: every resource opens on an even point."""
    return min(RAW, i // 2 + 1)


def first_mine_of_resource(r):
    return 1 if r == 1 else 2 * r - 2


def raw_price(r):
    return nice(1.6 ** (r - 1))


def mine_resources(i):
    """(resource, weight) of point i; the weights add up to 100."""
    r = mine_resource(i)
    if i == 1:
        return [(1, 100)]
    if i == MINES:
        return [(20, 50), (19, 30), (18, 20)]
    if i == first_mine_of_resource(r):
        return [(r, 100)]
    return [(r, 70), (r - 1, 30)]


def production_base(i):
    return round(1.1 ** (i - 1), 4)


def distance(i):
    return 8.0 + 1.5 * i


def ship_speed_base(i):
    return round(2.0 + 0.02 * i, 4)


def ship_capacity_base(i):
    # one trip carries 1.2 times what the point makes while the ship is away
    return math.ceil(production_base(i) * (2 * distance(i) / ship_speed_base(i)) * 1.2)


PRODUCTION_GROWTH = (0.25, 0.012)   # Factor1 and Factor2 as shares of Base
SHIP_SPEED_GROWTH = (0.12, 0.004)   # absolute
CAPACITY_GROWTH = (0.25, 0.012)     # shares of Base


def stat_value(base, f1, f2, level):
    n = level - 1
    return base + f1 * n + f2 * n * n


def smooth_value(i):
    """Soft per second of point i at level 1, smoothed over the odd/even resource steps."""
    return production_base(i) * 1.6 ** ((i - 1) / 2)


UNLOCK_SCALE = 1.0
UNLOCK_EXPONENT = 1.7
FIRST_MINE_PRICE = 25
START_SOFT = 60


def unlock_price(i):
    if i == 1:
        return FIRST_MINE_PRICE
    return nice(UNLOCK_SCALE * smooth_value(i) * 60 * (1 + (i - 1) ** UNLOCK_EXPONENT))


def upgrade_price_base(i):
    return 12 if i == 1 else nice(unlock_price(i) * 0.05)


def upgrade_price_multiplier(i):
    return round(1.15 + 0.001 * (i - 1), 4)


def unlocked_by_default():
    return [mine_id(1), mine_id(2), mine_id(3)]


def mines_of_unlock_upgrade(k):
    """Mining points that the k-th unlocking upgrade (1..12) makes buyable."""
    first = 3 * k + 1
    last = MINES if k == 12 else 3 * k + 3
    return list(range(first, last + 1))


def unlock_upgrade_rank(k):
    return 2 * k


def mine_unlock_rank(i):
    """The lowest rank from which point i can be bought."""
    if i <= 3:
        return 1
    k = min(12, (i - 1) // 3)
    return unlock_upgrade_rank(k)


# ---- crafting -----------------------------------------------------------------------

def material_recipe(j):
    """Ingredients of material j as (raw resource, amount); craft time in seconds."""
    t = 6 + 1.5 * j
    a = min(j, RAW)
    p = production_base(first_mine_of_resource(a))
    main = max(1, math.ceil(0.5 * p * t))
    side = max(1, math.ceil(0.25 * p * t))
    if j == 1:
        ingredients = [(1, max(3, main + side))]
    elif j == MATERIALS:
        ingredients = [(20, main), (19, side), (18, side)]
    else:
        ingredients = [(a, main), (a - 1, side)]
    return ingredients, t


def material_stage_mine(j):
    return first_mine_of_resource(min(j, RAW))


def material_price(j):
    ingredients, _ = material_recipe(j)
    return nice(1.6 * sum(raw_price(r) * n for r, n in ingredients))


def product_materials(k):
    m1 = max(1, math.ceil(k * MATERIALS / PRODUCTS))
    m2 = max(1, m1 - 1)
    return m1, m2


def product_recipe(k):
    """Ingredients of product k as ('m'|'r', index, amount); craft time in seconds."""
    t = 12 + 2.5 * k
    m1, m2 = product_materials(k)
    _, t1 = material_recipe(m1)
    n1 = max(1, round(t / t1 * 0.6))
    n2 = max(1, round(t / t1 * 0.3))
    if m1 == m2:
        ingredients = [("m", m1, n1 + n2)]
    else:
        ingredients = [("m", m1, n1), ("m", m2, n2)]
    if k % 3 == 0:
        a = min(m1, RAW)
        p = production_base(first_mine_of_resource(a))
        ingredients.append(("r", a, max(1, math.ceil(0.3 * p * t))))
    return ingredients, t


def product_price(k):
    ingredients, _ = product_recipe(k)
    value = 0
    for kind, idx, n in ingredients:
        value += (material_price(idx) if kind == "m" else raw_price(idx)) * n
    return nice(1.8 * value)


def product_stage_mine(k):
    m1, _ = product_materials(k)
    return max(material_stage_mine(m1) + 2, 12)


def raw_price_hard(r):
    # 30 minutes of a level-10 point of that resource is worth about 15 "Hard"
    p = production_base(first_mine_of_resource(r)) * stat_value(1, *PRODUCTION_GROWTH, 10)
    return float(f"{15 / (p * 1800):.4g}")


def material_price_hard(j):
    return round(0.5 * 1.08 ** (j - 1), 3)


def product_price_hard(k):
    return round(1.0 * 1.08 ** (k - 1), 3)


# ---- ranks --------------------------------------------------------------------------

def rank_mine(r):
    """The mining point a rank-r quest asks for."""
    return min(MINES, math.floor(1.5 * r) + 1)


def income_estimate(i):
    """Soft per second of a player who just bought point i (points at about level 8)."""
    boost = stat_value(1, *PRODUCTION_GROWTH, 8)
    return sum(smooth_value(m) for m in range(1, i + 1)) * boost * 0.6
