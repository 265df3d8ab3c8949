/*
 * Packs the drawn sprites of a book into one image per atlas name and answers lookups by sprite or
 * atlas name. The constructor does all the work: it sorts the entries so that an atlas forms one
 * run, draws and inserts each run, then computes the texture coordinates. After that the lookups
 * only read.
 */
#include "Art/SpriteAtlas.h"

#include <algorithm>

#include "Base/Exceptions.h"

namespace platform::art {

namespace {
constexpr int Padding = 2;
constexpr int FirstAtlasSize = 512;
constexpr int MaxAtlasSize = 4096;
} // namespace

SpriteAtlasPage::SpriteAtlasPage(std::string n, int width, int height)
    : name(std::move(n)), image(render::TextureFormat::RGBA8, width, height, MaxAtlasSize) {}

// Divides pixel edges by the current image size, so the result goes stale if the image grows: an
// edge at x 128 is 0.25 on a page 512 wide but 0.125 on one of 1024.
void SpriteAtlasPage::UpdateUvs() {
    const auto w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    for (auto& s : sprites) {
        s->uv = {static_cast<float>(s->rect.x) / w, static_cast<float>(s->rect.y) / h,
                 static_cast<float>(s->rect.x + s->rect.width) / w, static_cast<float>(s->rect.y + s->rect.height) / h};
    }
}

UiSprites::UiSprites(const SpriteBook& book) {
    std::vector<const SpriteEntry*> order;
    for (const auto& s : book.sprites()) order.push_back(&s);
    // Atlas comes first because the loop below relies on each atlas being one unbroken run. Taller
    // sprites then go first, which wastes less height on shelves, and the name settles ties so the
    // layout is the same on each run.
    std::sort(order.begin(), order.end(), [](const SpriteEntry* a, const SpriteEntry* b) {
        if (a->atlas != b->atlas) return a->atlas < b->atlas;
        if (a->height != b->height) return a->height > b->height;
        return a->name < b->name;
    });
    for (auto begin = order.begin(); begin != order.end();) {
        auto end = std::find_if(begin, order.end(), [&](const SpriteEntry* e) { return e->atlas != (*begin)->atlas; });
        // Every picture of the page first, so the page is made at its final size: growing
        // it copies the whole image each time.
        std::vector<Bitmap> bitmaps;
        std::vector<std::pair<int, int>> sizes;
        for (auto it = begin; it != end; ++it) {
            bitmaps.push_back(book.Draw(**it));
            // Room for the padding on both sides: a 128x128 sprite asks for 132x132. Insert gets
            // the same Padding, so the estimate matches what is packed.
            sizes.emplace_back(bitmaps.back().width + 2 * Padding, bitmaps.back().height + 2 * Padding);
        }
        const std::string& atlasName = (*begin)->atlas;
        auto size = render::ShelfPacker::SmallestFit(sizes, FirstAtlasSize, FirstAtlasSize, MaxAtlasSize);
        if (!size) throw Exception("The sprites of " + atlasName + " do not fit one atlas");
        _atlases.push_back(std::make_unique<SpriteAtlasPage>(atlasName, size->first, size->second));
        // The page sits behind a unique_ptr, so this pointer and the sprites' atlas pointers stay
        // valid when _atlases reallocates.
        SpriteAtlasPage* page = _atlases.back().get();
        for (auto it = begin; it != end; ++it) {
            const SpriteEntry* entry = *it;
            const Bitmap& bitmap = bitmaps[static_cast<std::size_t>(it - begin)];
            auto rect = page->image.Insert(bitmap.width, bitmap.height, bitmap.pixels.data(), Padding);
            if (!rect) throw Exception("The atlas " + page->name + " is full at sprite " + entry->name);
            auto sprite = std::make_unique<AtlasSprite>();
            sprite->name = entry->name;
            sprite->atlas = page;
            sprite->rect = *rect;
            sprite->border = {entry->border[0], entry->border[1], entry->border[2], entry->border[3]};
            sprite->size = {bitmap.width, bitmap.height};
            // Two keys lead to the same sprite, for example "Button_Green" and
            // "AtlasUi[Button_Green]". The map does not own it; the page does.
            _byName[entry->name] = sprite.get();
            _byName[page->name + "[" + entry->name + "]"] = sprite.get();
            page->sprites.push_back(std::move(sprite));
        }
        begin = end;
    }
    // Left until the pages are full, when their image sizes are final.
    for (auto& a : _atlases) a->UpdateUvs();
}

UiSprites& UiSprites::Shared() {
    static UiSprites sprites(SpriteBook::LoadShipped());
    return sprites;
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
