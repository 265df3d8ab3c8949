"""A greedy player without crafting, managers or boosters: the slowest honest pace.

Each second the player sells everything mined, buys the next mining point as soon as it is
affordable and buyable by rank, and otherwise buys the stat upgrade with the best income gain
per coin while it costs less than a third of the next point. Ranks rise when the rank's point is
bought, which is what gates the unlocking upgrades.
"""
import math

import economy as E


class Point:
    def __init__(self, i):
        self.i, self.levels = i, [1, 1, 1]

    def income(self, levels=None):
        i, (lp, ls, lc) = self.i, levels or self.levels
        p = E.stat_value(E.production_base(i), E.production_base(i) * E.PRODUCTION_GROWTH[0],
                         E.production_base(i) * E.PRODUCTION_GROWTH[1], lp)
        s = E.stat_value(E.ship_speed_base(i), *E.SHIP_SPEED_GROWTH, ls)
        k0 = E.ship_capacity_base(i)
        k = math.floor(E.stat_value(k0, k0 * E.CAPACITY_GROWTH[0], k0 * E.CAPACITY_GROWTH[1], lc))
        throughput = k / (2 * E.distance(i) / s)
        total = 0.0
        for r, w in sorted(E.mine_resources(i), key=lambda x: -E.raw_price(x[0])):
            rate = min(p * w / 100, throughput)
            throughput -= rate
            total += rate * E.raw_price(r)
        return total

    def upgrade_price(self, stat):
        return E.upgrade_price_base(self.i) * E.upgrade_price_multiplier(self.i) ** (self.levels[stat] - 2)


def simulate(limit_hours=100):
    soft = E.START_SOFT - E.unlock_price(1)
    points, times, t, nxt, rank = [Point(1)], {1: 0.0}, 0.0, 2, 1
    while nxt <= E.MINES and t < limit_hours * 3600:
        soft += sum(p.income() for p in points)
        t += 1
        while rank < E.RANKS and E.rank_mine(rank) < nxt:
            rank += 1
        price = E.unlock_price(nxt)
        if soft >= price and E.mine_unlock_rank(nxt) <= rank:
            soft -= price
            points.append(Point(nxt))
            times[nxt] = t
            nxt += 1
            continue
        for _ in range(5):
            best = None
            for p in points:
                base = p.income()
                for stat in range(3):
                    levels = list(p.levels)
                    levels[stat] += 1
                    gain, cost = p.income(levels) - base, p.upgrade_price(stat)
                    if gain > 0 and (best is None or gain / cost > best[0]):
                        best = (gain / cost, p, stat, cost)
            if best and best[3] <= soft and best[3] < price / 3:
                soft -= best[3]
                best[1].levels[best[2]] += 1
            else:
                break
    return times


def report():
    times = simulate()
    prev = 0.0
    print("point  bought at   gap")
    for i in sorted(times):
        print(f"{E.mine_id(i)}  {times[i] / 3600:6.2f} h  {(times[i] - prev) / 60:6.1f} min")
        prev = times[i]
