// Field-list serialization against plain nlohmann dump/parse of the same ~200 KB text.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Core/Client/Serialization/SharedSerializer.h"

namespace Definitions::Bench {
// The virtual destructor makes the type polymorphic, so levels can hold rewards through a base
// pointer and the benchmark covers that case as well as plain fields.
struct IRewardDef {
    virtual ~IRewardDef() = default;
};
struct CurrencyRewardDef : IRewardDef {
    std::string CurrencyId;
    double Amount = 0;
    DRAVOLT_FIELDS(CurrencyRewardDef, CurrencyId, Amount)
};
struct LevelDef {
    int Level = 0;
    double Price = 0;
    float Multiplier = 1;
    std::vector<std::shared_ptr<IRewardDef>> Rewards;
    DRAVOLT_FIELDS(LevelDef, Level, Price, Multiplier, Rewards)
};
struct PointDef {
    std::string Id;
    std::string Prefab;
    bool Unlocked = false;
    // Iterates in key order, Hard before Soft, whatever the order of insertion, which helps the
    // text come out the same each time it is written.
    std::map<std::string, double> Rates;
    std::vector<LevelDef> Levels;
    DRAVOLT_FIELDS(PointDef, Id, Prefab, Unlocked, Rates, Levels)
};
struct HolderDef {
    std::vector<PointDef> Points;
    DRAVOLT_FIELDS(HolderDef, Points)
};
} // namespace Definitions::Bench

using namespace Definitions::Bench;

namespace {
// The input shared by the benchmarks below: the records, their text and the parsed tree of that
// text. The constructor builds and cross-checks all three, and the benchmarks only read them
// afterwards.
struct Data {
    Core::Client::SharedSerializer Serializer;
    HolderDef Holder;
    std::string Text;
    platform::json::Json Tree;

    Data() {
        // Comes before the first serialization, because the rewards are reached through their base
        // type.
        platform::json::RegisterType<CurrencyRewardDef, IRewardDef>("Definitions");
        // Text is refreshed only after every eighth point, so the loop can end only at a multiple
        // of eight points, once the text reaches 204800 bytes.
        for (int p = 0; Text.size() < 200 * 1024; ++p) {
            PointDef point;
            point.Id = "point_" + std::to_string(p);
            point.Prefab = "Prefabs/MiningPoint" + std::to_string(p % 7);
            point.Unlocked = p % 2 == 0;
            point.Rates = {{"Soft", 1.5 * p}, {"Hard", 0.01 * p}};
            for (int l = 0; l < 10; ++l) {
                LevelDef level;
                level.Level = l;
                // Powers of 1.15 give prices with many digits, so number printing and parsing get
                // real work: p = 1 and l = 2 give 100 * 1.15^3, about 152.09.
                level.Price = 100.0 * std::pow(1.15, l + p);
                level.Multiplier = 1.0f + 0.1f * static_cast<float>(l);
                auto reward = std::make_shared<CurrencyRewardDef>();
                reward->CurrencyId = "Soft";
                reward->Amount = 10.0 / (l + 1);
                level.Rewards.push_back(reward);
                point.Levels.push_back(std::move(level));
            }
            Holder.Points.push_back(std::move(point));
            // Serializing everything after each point would make the setup needlessly slow; p = 7,
            // 15, 23 and so on are enough to check the size.
            if (p % 8 == 7) Text = Serializer.SerializeString(Holder);
        }
        Text = Serializer.SerializeString(Holder);
        Tree = platform::json::Json::parse(Text);
        // Like with like: both readers take this one text, and what each reads from it
        // gives it again byte for byte.
        if (Serializer.SerializeString(*Serializer.DeserializeString<HolderDef>(Text)) != Text ||
            platform::json::Dump(Tree) != Text)
            Fail("what was read does not give the text again");
        // The records come straight from the text, never from the tree read for bad input.
        try {
            // This read bypasses DeserializeString, so the context taken from the serializer's
            // settings is put in place here and must stay alive until the read is done.
            platform::json::JsonContextScope scope(Core::Client::detail::ContextOf(Serializer.Settings()));
            HolderDef direct;
            platform::json::TextReader in(Text);
            platform::json::ReadText(in, direct);
            in.End();
        } catch (...) {
            Fail("the text reader refuses the document");
        }
    }
    // Aborts the whole process, so no figures are reported for readers that disagree about the
    // text.
    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "bench_json: %s\n", what);
        std::abort();
    }
};

// Built on the first call, by whichever benchmark runs first. Each benchmark calls this before its
// timed loop, which keeps the setup out of the figures.
Data& Shared() {
    static Data data;
    return data;
}

// Every caller passes the size of the same text, so the bytes per second of the four benchmarks
// compare directly.
void Finish(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
} // namespace

static void FieldListsWrite(benchmark::State& state) {
    Data& d = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(d.Serializer.SerializeString(d.Holder));
    Finish(state, d.Text.size());
}
BENCHMARK(FieldListsWrite);

static void PlainDump(benchmark::State& state) {
    Data& d = Shared();
    // Writes the tree with an indent of two spaces.
    for (auto _ : state) benchmark::DoNotOptimize(d.Tree.dump(2));
    Finish(state, d.Text.size());
}
BENCHMARK(PlainDump);

static void FieldListsRead(benchmark::State& state) {
    Data& d = Shared();
    // The result is a temporary destroyed within the iteration, so the time covers freeing the
    // records as well as filling them.
    for (auto _ : state) benchmark::DoNotOptimize(d.Serializer.DeserializeString<HolderDef>(d.Text));
    Finish(state, d.Text.size());
}
BENCHMARK(FieldListsRead);

static void PlainParse(benchmark::State& state) {
    Data& d = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(platform::json::Json::parse(d.Text));
    Finish(state, d.Text.size());
}
BENCHMARK(PlainParse);

// Both against plain nlohmann in one run: field lists / plain, for writing (the text
// straight from the records against dumping a parsed tree) and for reading (the records
// filled straight from the text against parsing it into a tree). 1.0 or more: as fast as plain nlohmann.
static void FieldListsAgainstPlain(benchmark::State& state) {
    Data& d = Shared();
    double write = 0, dump = 0, read = 0, parse = 0;
    // Adds the seconds of one call to the given total. Results made inside the call are also
    // destroyed inside it, so their release is timed on both sides.
    auto time = [](double& total, auto&& call) {
        auto start = std::chrono::steady_clock::now();
        call();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The four operations alternate within each iteration, so a change in machine speed during the
    // run affects both sides of a ratio about equally.
    for (auto _ : state) {
        time(write, [&] { benchmark::DoNotOptimize(d.Serializer.SerializeString(d.Holder)); });
        time(dump, [&] { benchmark::DoNotOptimize(d.Tree.dump(2)); });
        time(read, [&] { benchmark::DoNotOptimize(d.Serializer.DeserializeString<HolderDef>(d.Text)); });
        time(parse, [&] { benchmark::DoNotOptimize(platform::json::Json::parse(d.Text)); });
    }
    // Plain time over field-list time: a dump total of 3 s against a write total of 2 s gives 1.5,
    // meaning the field lists are faster.
    state.counters["write_ratio"] = dump / write;
    state.counters["read_ratio"] = parse / read;
    // Megabytes of 1e6 bytes handled by each operation over all iterations: 1000 iterations of
    // 204800 bytes make 204.8, and a total of 0.5 s then gives 409.6 MB/s.
    const double mb = static_cast<double>(d.Text.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["write_MBps"] = mb / write;
    state.counters["dump_MBps"] = mb / dump;
    state.counters["read_MBps"] = mb / read;
    state.counters["parse_MBps"] = mb / parse;
}
// The time shown for an iteration is the sum of all four operations; the separate costs are in the
// counters.
BENCHMARK(FieldListsAgainstPlain)->Unit(benchmark::kMillisecond);
