// Making the shipped interface sprites: drawn on one thread against the default number of
// threads, measured in one run, and the page's memory (what is filled and uploaded) against
// the power-of-two shelf page the same sprites would need.
#include <chrono>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "Render/SpriteAtlas.h"

namespace {

using platform::art::SpriteBook;
using platform::art::UiSprites;

double BuildMs(const SpriteBook& book, int threads) {
    const auto started = std::chrono::steady_clock::now();
    UiSprites sprites(book, threads);
    benchmark::DoNotOptimize(sprites.atlases().front()->image.pixels().data());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Pixels of the smallest shelf page from 512x512, doubling as the shelf atlas grows, that
// holds every sprite of the atlas in packing order.
double ShelfPagePixels(const platform::art::SpriteAtlasPage& page) {
    std::vector<std::pair<int, int>> sizes;
    for (const auto& s : page.sprites) sizes.emplace_back(s->rect.width + 4, s->rect.height + 4);
    platform::render::ShelfPacker packer(512, 512);
    for (;;) {
        packer.Clear();
        bool fits = true;
        for (const auto& [w, h] : sizes) fits = fits && packer.Insert(w, h).has_value();
        if (fits || packer.width() >= 4096) return static_cast<double>(packer.width()) * packer.height();
        packer.Grow();
    }
}

void ShippedSpritesThreadsAgainstOne(benchmark::State& state) {
    const SpriteBook book = SpriteBook::LoadShipped();
    const int threads = UiSprites::DefaultThreads();
    double one = 0.0, several = 0.0;
    int runs = 0;
    for (auto _ : state) {
        one += BuildMs(book, 1);
        several += BuildMs(book, threads);
        ++runs;
    }
    const UiSprites sprites(book, threads);
    double pagePixels = 0.0, shelfPixels = 0.0;
    for (const auto& page : sprites.atlases()) {
        pagePixels += static_cast<double>(page->image.width()) * page->image.height();
        shelfPixels += ShelfPagePixels(*page);
    }
    state.counters["threads"] = threads;
    state.counters["one_thread_ms"] = one / runs;
    state.counters["threads_ms"] = several / runs;
    state.counters["one_over_threads"] = one / several;
    state.counters["page_mb"] = pagePixels * 4 / (1024.0 * 1024.0);
    state.counters["shelf_page_mb"] = shelfPixels * 4 / (1024.0 * 1024.0);
    state.counters["page_over_shelf_page"] = pagePixels / shelfPixels;
}
BENCHMARK(ShippedSpritesThreadsAgainstOne)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
