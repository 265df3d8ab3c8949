// The per-frame cost of offers, VIP offers and the dynamic shop in a headless session
// over the shipped design data: every offer built (the rechargeable ones checking their
// refill, the ones with a lifetime their expiry), the VIP cycle and the shop's refresh
// running. Reports the heap allocations of a steady frame (one without a save) and the
// frame time against the same session with no offer, VIP offer or shop definitions,
// both measured in this run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "Definitions/Offers/OffersDef.h"
#include "Definitions/Shop/ShopDef.h"
#include "Definitions/VipOffers/VipOffersHolderDef.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/MiniClient.h"
#include "Log/Log.h"

namespace {

constexpr double FrameSeconds = 1.0 / 120;

struct Session {
    explicit Session(std::shared_ptr<Definitions::DefinitionsHolder> defs) : Client("bench_offers", std::move(defs), true) {
        // Rank 10: every triggered offer, the VIP offers and the dynamic shop are unlocked.
        Client.Context->GameData->Ranks.Rank = 10;
        Client.RunLoadGame(1000);
        Client.Frames(120 * 5, FrameSeconds);
    }
    double MicrosecondsPerFrame(int frames) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) Client.Backend.Step(FrameSeconds);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        return spent.count() / frames;
    }
    Game::Testing::MiniClient Client;
};

std::shared_ptr<Definitions::DefinitionsHolder> WithoutOffers() {
    auto defs = std::make_shared<Definitions::DefinitionsHolder>(*Game::Testing::ShippedDefinitions());
    defs->Offers = std::make_shared<Definitions::Offers::OffersDef>();
    defs->VipOffers.reset();
    auto shop = std::make_shared<Definitions::Shop::ShopDef>(*defs->Shop);
    shop->DynamicShopItems.UnlockEvent.reset();
    defs->Shop = shop;
    return defs;
}

void OffersFrame(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    double withOffers = 0, without = 0;
    {
        Session session(Game::Testing::ShippedDefinitions());
        for (auto _ : state) session.Client.Backend.Step(FrameSeconds);
        long long allocations = 0, frames = 0;
        const auto& time = session.Client.Context->GameData->Time;
        for (int i = 0; i < 120 * 30; ++i) {
            const auto lastSave = time.LastSaveTimestampMs;
            const long long before = g_allocations.load();
            session.Client.Frames(1, FrameSeconds);
            if (time.LastSaveTimestampMs != lastSave) continue;
            allocations += g_allocations.load() - before;
            ++frames;
        }
        state.counters["allocs_per_steady_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        state.counters["offers"] = static_cast<double>(session.Client.Offers->Offers().size());
        withOffers = session.MicrosecondsPerFrame(2000);
    }
    {
        Session session(WithoutOffers());
        without = session.MicrosecondsPerFrame(2000);
    }
    state.counters["us_frame_with_offers"] = withOffers;
    state.counters["us_frame_without"] = without;
    state.counters["ratio_with_to_without"] = withOffers / without;
}

} // namespace

BENCHMARK(OffersFrame)->Unit(benchmark::kMicrosecond);
