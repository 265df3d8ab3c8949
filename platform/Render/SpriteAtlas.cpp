#include "Render/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

#include "Base/Exceptions.h"

namespace platform::art {

namespace {
constexpr int Padding = 2;
constexpr int MaxAtlasSize = 4096;

// Runs work(i) for every i below count on `threads` threads, the caller among them; the
// first failure in index order is raised once all have stopped.
template <typename Work>
void ForEachOnThreads(std::size_t count, int threads, const Work& work) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::exception_ptr> errors(count);
    auto run = [&] {
        // Indices are taken in order, so every one below a failure is drawn to its end.
        while (!failed.load()) {
            const std::size_t i = next.fetch_add(1);
            if (i >= count) return;
            try {
                work(i);
            } catch (...) {
                errors[i] = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> helpers;
    try {
        for (int t = 1; t < threads && static_cast<std::size_t>(t) < count; ++t) helpers.emplace_back(run);
    } catch (const std::system_error&) {
        // No more threads: those started and the caller do it all.
    }
    run();
    for (auto& h : helpers) h.join();
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
}

// The shipped sprites: made on demand, or started in the background and taken when asked.
struct Shipped {
    std::mutex mutex;
    std::unique_ptr<UiSprites> sprites;
    std::future<std::unique_ptr<UiSprites>> pending;  // waited for on destruction too
};

Shipped& ShippedState() {
    static Shipped state;
    return state;
}

} // namespace

SpriteAtlasPage::SpriteAtlasPage(std::string n, int width, int height, std::vector<std::uint8_t> pixels)
    : name(std::move(n)), image(render::TextureFormat::RGBA8, width, height, std::move(pixels), MaxAtlasSize) {}

void SpriteAtlasPage::UpdateUvs() {
    const auto w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    for (auto& s : sprites) {
        s->uv = {static_cast<float>(s->rect.x) / w, static_cast<float>(s->rect.y) / h,
                 static_cast<float>(s->rect.x + s->rect.width) / w, static_cast<float>(s->rect.y + s->rect.height) / h};
    }
}

int UiSprites::DefaultThreads() {
    // Drawing shares the cores with the window's start and the glyph workers.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 3, 1, 4);
}

UiSprites::UiSprites(const SpriteBook& book, int threads) {
    std::vector<const SpriteEntry*> order;
    for (const auto& s : book.sprites()) order.push_back(&s);
    std::sort(order.begin(), order.end(), [](const SpriteEntry* a, const SpriteEntry* b) {
        if (a->atlas != b->atlas) return a->atlas < b->atlas;
        if (a->height != b->height) return a->height > b->height;
        return a->name < b->name;
    });
    // Every place is known from the sizes alone, so the pages are made at their final size
    // and the sprites drawn into them side by side.
    struct Page {
        std::string name;
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
    };
    struct Job {
        const SpriteEntry* entry;
        std::size_t page;
        render::IntRect place;  // with the padding
    };
    std::vector<Page> pages;
    std::vector<Job> jobs;
    for (auto begin = order.begin(); begin != order.end();) {
        const std::string& atlasName = (*begin)->atlas;
        auto end = std::find_if(begin, order.end(), [&](const SpriteEntry* e) { return e->atlas != atlasName; });
        std::vector<std::pair<int, int>> sizes;
        for (auto it = begin; it != end; ++it) sizes.emplace_back((*it)->width + 2 * Padding, (*it)->height + 2 * Padding);
        auto size = render::SkylinePacker::TightestFit(sizes, MaxAtlasSize);
        if (!size) throw Exception("The sprites of " + atlasName + " do not fit one atlas");
        render::SkylinePacker packer(size->first, size->second);
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            auto place = packer.Insert(sizes[k].first, sizes[k].second);
            if (!place) throw Exception("The atlas " + atlasName + " is full at sprite " + begin[static_cast<std::ptrdiff_t>(k)]->name);
            jobs.push_back({begin[static_cast<std::ptrdiff_t>(k)], pages.size(), *place});
        }
        // Zero: the gaps between sprites are clear.
        pages.push_back({atlasName, size->first, size->second,
                         std::vector<std::uint8_t>(static_cast<std::size_t>(size->first) * static_cast<std::size_t>(size->second) * 4)});
        begin = end;
    }

    SpriteBook::PrepareFonts();
    ForEachOnThreads(jobs.size(), threads, [&](std::size_t i) {
        const Job& job = jobs[i];
        Page& page = pages[job.page];
        const Bitmap bitmap = book.Draw(*job.entry);
        render::AtlasImage::CopyPadded(page.pixels.data(), page.width, 4, job.place.x, job.place.y, bitmap.width,
                                       bitmap.height, bitmap.pixels.data(), Padding);
    });

    for (auto& p : pages) _atlases.push_back(std::make_unique<SpriteAtlasPage>(p.name, p.width, p.height, std::move(p.pixels)));
    for (const Job& job : jobs) {
        SpriteAtlasPage* page = _atlases[job.page].get();
        const SpriteEntry* entry = job.entry;
        auto sprite = std::make_unique<AtlasSprite>();
        sprite->name = entry->name;
        sprite->atlas = page;
        sprite->rect = {job.place.x + Padding, job.place.y + Padding, entry->width, entry->height};
        sprite->border = {entry->border[0], entry->border[1], entry->border[2], entry->border[3]};
        sprite->size = {entry->width, entry->height};
        _byName[entry->name] = sprite.get();
        _byName[page->name + "[" + entry->name + "]"] = sprite.get();
        page->sprites.push_back(std::move(sprite));
    }
    for (auto& a : _atlases) a->UpdateUvs();
}

void UiSprites::WarmUp() {
    try {
        // Fonts first: made here, and kept past the state below, whose end waits for the build.
        SpriteBook::PrepareFonts();
        Shipped& state = ShippedState();
        std::lock_guard lock(state.mutex);
        if (state.sprites || state.pending.valid()) return;
        state.pending = std::async(std::launch::async, [text = SpriteBook::ShippedText()] {
            return std::make_unique<UiSprites>(SpriteBook::Parse(text));
        });
    } catch (const std::exception&) {
        // Nothing started: Shared() makes them, and raises what is wrong.
    }
}

UiSprites& UiSprites::Shared() {
    SpriteBook::PrepareFonts();  // before the state, as in WarmUp
    Shipped& state = ShippedState();
    std::lock_guard lock(state.mutex);
    if (!state.sprites) {
        if (state.pending.valid()) state.sprites = state.pending.get();
        else state.sprites = std::make_unique<UiSprites>(SpriteBook::LoadShipped());
    }
    return *state.sprites;
}

const AtlasSprite* UiSprites::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const SpriteAtlasPage* UiSprites::Atlas(const std::string& name) const {
    for (const auto& a : _atlases)
        if (a->name == name) return a.get();
    return nullptr;
}

std::vector<std::string> UiSprites::Names() const {
    std::vector<std::string> names;
    for (const auto& a : _atlases)
        for (const auto& s : a->sprites) names.push_back(s->name);
    return names;
}

} // namespace platform::art
