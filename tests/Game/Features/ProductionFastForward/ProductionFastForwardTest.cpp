// The fast-forward against a brute-force stepping oracle over the same flows (10 ms
// steps; in each step every resource gives its consumers at most its stock plus what
// is produced of it in the step, shared in proportion): the Part's own cases and small
// generated bases. Also the pass cap and a negative residue in stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Game/Features/ProductionFastForward/ProductionFastForward.h"
#include "Random/Random.h"

using namespace Game;

namespace {

struct Slot {
    int Output;
    double OutputRate;
    std::vector<std::pair<int, double>> Ingredients;
};

struct Base {
    std::vector<double> Stock;
    std::vector<double> Income;
    std::vector<Slot> Slots;
};

ProductionFlows Flows(const Base& base) {
    ProductionFlows flows;
    for (size_t i = 0; i < base.Stock.size(); ++i) flows.ResourceIds.push_back("R" + std::to_string(i));
    flows.Income = base.Income;
    for (const auto& s : base.Slots) flows.Slots.emplace_back(nullptr, s.Output, s.OutputRate, s.Ingredients);
    return flows;
}

// Final stocks after the fast-forward, and the calls it made.
struct Outcome {
    std::vector<double> Stock;
    int Passes = 0;
    int Calls = 0;
};

Outcome FastForward(const Base& base, double time, int maxPasses = ProductionFastForward::MaxPasses) {
    Outcome out{base.Stock};
    ProductionFlows flows = Flows(base);
    auto at = [&](const std::string& id) -> double& { return out.Stock[std::stoul(id.substr(1))]; };
    out.Passes = ProductionFastForward::Run(
        time, flows,
        [&](const std::string& id, double amount) {
            ++out.Calls;
            at(id) += amount;
        },
        [&](const std::string& id, double amount) {
            ++out.Calls;
            at(id) -= amount;
        },
        [&](const std::string& id) { return at(id); }, maxPasses);
    return out;
}

std::vector<double> Oracle(const Base& base, double time, double dt = 0.01) {
    std::vector<double> stock = base.Stock;
    const size_t n = stock.size();
    const long steps = std::lround(time / dt);
    // Once slowed a slot stays slowed: the flows only ever shrink within a span.
    std::vector<double> limit(base.Slots.size(), 1.0);
    for (long k = 0; k < steps; ++k) {
        std::vector<double> f = limit;
        for (int sweep = 0; sweep < 4; ++sweep) {
            for (size_t r = 0; r < n; ++r) {
                double available = stock[r] + dt * base.Income[r];
                double wanted = 0;
                for (size_t s = 0; s < base.Slots.size(); ++s) {
                    if (base.Slots[s].Output == static_cast<int>(r)) available += dt * base.Slots[s].OutputRate * f[s];
                    for (auto [i, rate] : base.Slots[s].Ingredients)
                        if (i == static_cast<int>(r)) wanted += dt * rate * f[s];
                }
                if (wanted <= available || wanted <= 0) continue;
                const double scale = std::max(available, 0.0) / wanted;
                for (size_t s = 0; s < base.Slots.size(); ++s)
                    for (auto [i, rate] : base.Slots[s].Ingredients)
                        if (i == static_cast<int>(r)) f[s] *= scale;
            }
        }
        limit = f;
        for (size_t r = 0; r < n; ++r) stock[r] += dt * base.Income[r];
        for (size_t s = 0; s < base.Slots.size(); ++s) {
            stock[static_cast<size_t>(base.Slots[s].Output)] += dt * base.Slots[s].OutputRate * f[s];
            for (auto [i, rate] : base.Slots[s].Ingredients) stock[static_cast<size_t>(i)] -= dt * rate * f[s];
        }
    }
    return stock;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6 * std::max(1.0, std::fabs(expected[i]))) << "resource " << i;
}

TEST(ProductionFastForward, TheDesignsCasesMatchTheSteppingOracle) {
    struct Case {
        const char* name;
        Base base;
        double time;
        std::vector<double> expected;  // empty: the oracle alone
    };
    const std::vector<Case> cases = {
        // No slot: every resource receives income x time, in one pass.
        {"income only", {{1, 0}, {2, 0.5}, {}}, 60, {121, 30}},
        // A slot takes 2 A/s from 10 A with no A made: it runs 5 s, then stops.
        {"one consumer runs dry", {{10, 0}, {0, 0}, {{1, 1, {{0, 2}}}}}, 60, {0, 5}},
        // A made at 2/s, none held, taken at 1 and 3/s: a quarter and three quarters.
        {"two share a short supply",
         {{0, 0, 0}, {2, 0, 0}, {{1, 1, {{0, 1}}}, {2, 1, {{0, 3}}}}},
         60,
         {0, 30, 30}},
        // Raw -> material -> product, both slots also on the raw: it runs out at 8 s and
        // both then share what is mined, the product slot on what the material slot makes.
        {"cascade",
         {{20, 0, 0}, {1, 0, 0}, {{1, 2, {{0, 3}}}, {2, 1, {{1, 2}, {0, 0.5}}}}},
         40,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = FastForward(c.base, c.time);
        ExpectNear(out.Stock, Oracle(c.base, c.time));
        if (!c.expected.empty()) ExpectNear(out.Stock, c.expected);
    }
    EXPECT_EQ(FastForward(cases[0].base, 60).Passes, 1);
    EXPECT_EQ(FastForward(cases[1].base, 60).Passes, 2);  // 5 s, then the other 55
}

TEST(ProductionFastForward, GeneratedBasesMatchTheSteppingOracle) {
    platform::Random random(2024);
    auto uniform = [&](int lo, int hi) { return static_cast<double>(random.Range(lo, hi + 1)); };
    for (int b = 0; b < 40; ++b) {
        SCOPED_TRACE(b);
        Base base;
        const int n = static_cast<int>(uniform(3, 6));
        for (int r = 0; r < n; ++r) {
            base.Stock.push_back(uniform(0, 20));
            base.Income.push_back(r < 2 ? uniform(0, 6) / 2 : 0);
        }
        // Each slot makes a resource from resources earlier in the list (no loops).
        const int slots = static_cast<int>(uniform(1, 5));
        for (int s = 0; s < slots; ++s) {
            Slot slot{static_cast<int>(uniform(1, n - 1)), uniform(1, 8) / 4, {}};
            const int first = static_cast<int>(uniform(0, slot.Output - 1));
            slot.Ingredients.push_back({first, uniform(1, 12) / 4});
            if (slot.Output > 1 && uniform(0, 1) == 1) {
                const int second = static_cast<int>(uniform(0, slot.Output - 1));
                if (second != first) slot.Ingredients.push_back({second, uniform(1, 12) / 4});
            }
            base.Slots.push_back(slot);
        }
        const double time = uniform(5, 40);
        const Outcome out = FastForward(base, time);
        ExpectNear(out.Stock, Oracle(base, time));
        EXPECT_LE(out.Passes, 2 * n + 2);
    }
}

TEST(ProductionFastForward, ThePassCapFinishesTheSpanAndAResidueIsNoTimeLeft) {
    // Capped after one pass: the 55 s left run at the rates reached (the slot stopped).
    const Base dry{{10, 0}, {0, 0}, {{1, 1, {{0, 2}}}}};
    const Outcome capped = FastForward(dry, 60, 1);
    EXPECT_EQ(capped.Passes, 2);
    ExpectNear(capped.Stock, {0, 5});
    const Base fed{{10, 0}, {1, 0}, {{1, 1, {{0, 2}}}}};
    ExpectNear(FastForward(fed, 60, 1).Stock, Oracle(fed, 60));  // the rest still earns

    // A stock a little below zero (residue of an earlier segment) stops its consumer now.
    const Base residue{{-0.5, 0}, {0, 0}, {{1, 1, {{0, 1}}}}};
    ExpectNear(FastForward(residue, 10).Stock, {-0.5, 0});
    // A span that is not positive does nothing.
    for (double time : {0.0, -5.0, std::nan("")}) EXPECT_EQ(FastForward(dry, time).Calls, 0);
}

} // namespace
