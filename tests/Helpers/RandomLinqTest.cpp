/*
 * Checks the random pick, sequence and shuffle helpers in two ways. Where the exact result
 * matters, ScriptedRandom hands out prepared draws and logs the upper bounds, so a test can
 * compare both the outcome and the ranges the helper asked for. Where only the shape of the result
 * matters, a seeded platform::Random, or the helpers' own source, is used and the checks hold for
 * whatever is drawn. A script must be filled before the walk that consumes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <list>
#include <set>

#include "Helpers/CollectionExtensions.h"
#include "Helpers/RandomLinq.h"

using Helpers::RandomLinq;

namespace {
// Replays given draws and records the bounds asked for.
struct ScriptedRandom : platform::IRandom {
    std::deque<int64_t> Draws;
    // Upper bounds only, in call order; the lower bound is not kept.
    std::vector<int64_t> Bounds;
    using IRandom::Range;
    // An exhausted script answers with lo, so a helper that draws more often than planned still
    // gets a value inside its range, and the extra call shows up in Bounds.
    int64_t Range(int64_t lo, int64_t hi) override {
        Bounds.push_back(hi);
        int64_t d = Draws.empty() ? lo : Draws.front();
        if (!Draws.empty()) Draws.pop_front();
        return d;
    }
};
} // namespace

TEST(RandomLinq, WeightedPickWalksCandidatesAndSkipsNonPositiveWeights) {
    struct Case {
        std::vector<int> Weights;
        int64_t Draw;
        int64_t Bound;  // expected total; 0: no draw, default result
        int Picked;     // index, -1 for the default
    };
    // With weights 1, 0, 3 the bound is 4: draw 0 falls to index 0, draws 1 to 3 fall to index 2,
    // and index 1 has no share. With 3, 5, -4 the bound is also 4, so draws 0 to 2 give index 0
    // and draw 3 gives index 1.
    const Case cases[] = {
        {{1, 0, 3}, 0, 4, 0},
        {{1, 0, 3}, 1, 4, 2},
        {{1, 0, 3}, 3, 4, 2},
        // A negative weight lowers the total while the candidates keep their weights.
        {{3, 5, -4}, 2, 4, 0},
        {{3, 5, -4}, 3, 4, 1},
        {{5, -5}, 0, 0, -1},
        {{0, 0}, 0, 0, -1},
        {{}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        std::vector<int> idx(c.Weights.size());
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i) + 1;  // 0 is the default
        ScriptedRandom random;
        random.Draws = {c.Draw};
        int calls = 0;
        int got = RandomLinq::GetRandomElementByWeight(
            idx, [&](int i) { ++calls; return c.Weights[static_cast<size_t>(i - 1)]; }, random);
        EXPECT_EQ(got - 1, c.Picked);
        // The weight function may have side effects or be costly, so it must run once per
        // candidate, even when the total is zero and nothing is picked.
        EXPECT_EQ(calls, static_cast<int>(c.Weights.size()));
        if (c.Bound == 0) EXPECT_TRUE(random.Bounds.empty());
        else EXPECT_EQ(random.Bounds, std::vector<int64_t>{c.Bound});
    }
}

// Weights 1 and 3 give 'a' a quarter of 8000 picks, about 2000. The standard deviation is near 39,
// so a margin of 200 is wide, and the fixed seed makes the run repeatable.
TEST(RandomLinq, WeightedPickFrequenciesWithSeededSource) {
    platform::Random random(12345);
    std::vector<char> items{'a', 'b', 'c'};
    std::map<char, int> counts;
    const std::map<char, int> weight{{'a', 1}, {'b', 0}, {'c', 3}};
    for (int i = 0; i < 8000; ++i)
        ++counts[RandomLinq::GetRandomElementByWeight(items, [&](char x) { return weight.at(x); }, random)];
    EXPECT_EQ(counts['b'], 0);
    EXPECT_NEAR(counts['a'], 2000, 200);
}

TEST(RandomLinq, SequencesAreLazyDistinctAndRestart) {
    ScriptedRandom scripted;
    std::vector<int> items{10, 20, 30};
    auto seq = RandomLinq::GetRandomElements(items, 10, scripted);
    EXPECT_TRUE(scripted.Bounds.empty());  // nothing drawn before the walk
    // The script is filled after the sequence was made and still counts, so the sequence works on
    // this very source object, which has to outlive it. Traced with zeros: 10 is taken and swapped
    // with 30, leaving 30, 20; then 30 is taken, leaving 20.
    scripted.Draws = {0, 0, 0};
    // Partial shuffle from the back: take copy[j], swap it to the end.
    EXPECT_EQ(seq.ToVector(), (std::vector<int>{10, 30, 20}));
    EXPECT_EQ(scripted.Bounds, (std::vector<int64_t>{3, 2, 1}));
    // The swaps happen in a copy; the caller's list keeps its order.
    EXPECT_EQ(items, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(seq.ToVector().size(), 3u);  // a second walk starts afresh
    EXPECT_TRUE(RandomLinq::GetRandomElements(items, 0, scripted).ToVector().empty());

    platform::Random random(7);
    for (int count : {2, 5}) {
        auto picked = RandomLinq::GetRandomElements(items, count, random).ToVector();
        EXPECT_EQ(picked.size(), std::min<size_t>(3, static_cast<size_t>(count)));
        // A set drops repeats, so equal sizes mean that no element came twice. Asking for 5 of 3
        // gives just the 3.
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size());
    }
}

TEST(RandomLinq, WeightedSequenceWithoutReplacement) {
    platform::Random random(99);
    std::vector<int> items{1, 2, 3, 4};
    int calls = 0;
    auto seq = RandomLinq::GetRandomElementsByWeight(items, 5, [&](int i) { ++calls; return i == 4 ? -2 : 5; }, random);
    EXPECT_EQ(calls, 0);
    auto picked = seq.ToVector();
    // Four calls for three picks: the weights are read once at the start of the walk and not again
    // after a pick.
    EXPECT_EQ(calls, 4);
    // The order depends on the draws, so it is sorted away; what counts is that 4, with its
    // negative weight, is left out although 5 elements were asked for.
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(RandomLinq::GetRandomElementsByWeight(items, 3, [](int) { return 0; }, random).ToVector().empty());

    ScriptedRandom scripted;
    // Item 7 covers draws 0 to 4 and item 8 covers 5 to 7, so draw 5 takes 8. Its weight 3 then
    // leaves the total, and the next bound is 5.
    scripted.Draws = {5, 0};  // second of (5, 3), then the first of what is left
    auto two = RandomLinq::GetRandomElementsByWeight(std::vector<int>{7, 8}, 2,
                                                     [](int v) { return v == 7 ? 5 : 3; }, scripted).ToVector();
    EXPECT_EQ(two, (std::vector<int>{8, 7}));
    EXPECT_EQ(scripted.Bounds, (std::vector<int64_t>{8, 5}));
}

TEST(RandomLinq, UniformPickAndEmptyList) {
    ScriptedRandom scripted;
    scripted.Draws = {2};
    std::vector<int> items{1, 2, 3};
    EXPECT_EQ(RandomLinq::GetRandomElement(items, scripted), 3);
    // Picking from an empty list throws, unlike the sequence version tested below, which returns a
    // default value.
    EXPECT_THROW(RandomLinq::GetRandomElement(std::vector<int>{}, scripted), platform::ArgumentOutOfRangeException);
}

TEST(CollectionExtensions, RandomElementsOfAnySequenceAndShuffle) {
    EXPECT_EQ(Helpers::EnumerableExtensions::GetRandomElement(std::list<int>{}), 0);
    EXPECT_EQ(Helpers::EnumerableExtensions::GetRandomElement(std::set<std::string>{}), "");
    EXPECT_EQ(Helpers::EnumerableExtensions::GetRandomElement(std::list<int>{4}), 4);
    auto all = Helpers::EnumerableExtensions::GetRandomElements(std::set<int>{1, 2, 3}, 9).ToVector();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3}));
    auto one = Helpers::EnumerableExtensions::GetRandomElements(std::vector<int>{1, 2}, 1).ToVector();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0] == 1 || one[0] == 2);

    ScriptedRandom scripted;
    // Traced: 1,2,3,4 becomes 4,2,3,1, then 3,2,4,1, then 2,3,4,1. The last remaining element
    // needs no draw, hence three bounds for four elements.
    scripted.Draws = {0, 0, 0};
    std::vector<int> list{1, 2, 3, 4};
    Helpers::IListExtensions::Shuffle(list, scripted);
    EXPECT_EQ(scripted.Bounds, (std::vector<int64_t>{4, 3, 2}));
    EXPECT_EQ(list, (std::vector<int>{2, 3, 4, 1}));
    std::vector<int> single{5};
    Helpers::IListExtensions::Shuffle(single, scripted);
    EXPECT_EQ(single, std::vector<int>{5});
}

TEST(SeededRandom, SameSeedSameDrawsAndBounds) {
    platform::Random a(5), b(5);
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(3, 9);
        // Both generators must advance in step, so one call on each per round; an extra draw on
        // either would shift the rest.
        EXPECT_EQ(x, b.Range(3, 9));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 9);
    }
    // An empty or reversed range returns its lower bound instead of failing.
    EXPECT_EQ(a.Range(4, 4), 4);
    EXPECT_EQ(a.Range(int64_t{0}, int64_t{-3}), 0);
}
