#include "Art/SpriteAtlas.h"

#include <algorithm>

#include "Base/Exceptions.h"

namespace platform::art {

namespace {
constexpr int Padding = 2;
constexpr int MaxAtlasSize = 4096;
} // namespace

SpriteAtlasPage::SpriteAtlasPage(std::string n)
    : name(std::move(n)), image(render::TextureFormat::RGBA8, 512, 512, MaxAtlasSize) {}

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
    std::sort(order.begin(), order.end(), [](const SpriteEntry* a, const SpriteEntry* b) {
        if (a->atlas != b->atlas) return a->atlas < b->atlas;
        if (a->height != b->height) return a->height > b->height;
        return a->name < b->name;
    });
    SpriteAtlasPage* page = nullptr;
    for (const SpriteEntry* entry : order) {
        if (!page || page->name != entry->atlas) {
            _atlases.push_back(std::make_unique<SpriteAtlasPage>(entry->atlas));
            page = _atlases.back().get();
        }
        Bitmap bitmap = book.Draw(*entry);
        auto rect = page->image.Insert(bitmap.width, bitmap.height, bitmap.pixels.data(), Padding);
        if (!rect) throw Exception("The atlas " + page->name + " is full at sprite " + entry->name);
        auto sprite = std::make_unique<AtlasSprite>();
        sprite->name = entry->name;
        sprite->atlas = page;
        sprite->rect = *rect;
        sprite->border = {entry->border[0], entry->border[1], entry->border[2], entry->border[3]};
        sprite->size = {bitmap.width, bitmap.height};
        _byName[entry->name] = sprite.get();
        _byName[page->name + "[" + entry->name + "]"] = sprite.get();
        page->sprites.push_back(std::move(sprite));
    }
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
