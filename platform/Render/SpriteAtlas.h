#pragma once
// The interface's sprites drawn from their descriptions and packed into atlases, once
// per process, the same way every run: sprites are packed tallest first, then by name,
// with 2 px of their own edge around each, into a page sized beforehand (the smallest
// area that holds them all; see SkylinePacker::TightestFit), so it never grows and is
// uploaded once. They are drawn on several threads, straight into their places; the
// page is the same byte for byte whatever the number of threads.
// A window backend starts the shipped ones in the background (WarmUp) before it makes
// its GL context; Shared() then waits only for what is not done yet.
//   const platform::art::AtlasSprite* s = platform::art::UiSprites::Shared().Find("Button_Green");
//   const platform::art::AtlasSprite* t = UiSprites::Shared().Find("AtlasIconsCurrencies[Icon_Currency_Soft]");
//   const render::Texture& texture = s->atlas->image.GpuTexture(renderer);
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Art/SpriteBook.h"
#include "Render/AtlasImage.h"

namespace platform::art {

struct SpriteAtlasPage;

struct AtlasSprite {
    std::string name;
    SpriteAtlasPage* atlas = nullptr;
    render::IntRect rect;  // pixels in the atlas, rows bottom up
    glm::vec4 uv{0.0f};    // u0, v0 (bottom left), u1, v1 (top right)
    // Nine-slice borders in pixels: left, bottom, right, top.
    glm::vec4 border{0.0f};
    glm::vec2 size{0.0f};  // pixels
};

struct SpriteAtlasPage {
    std::string name;
    render::AtlasImage image;
    std::vector<std::unique_ptr<AtlasSprite>> sprites;
    // A page drawn whole (width x height RGBA, rows bottom up): packed once, never grown.
    SpriteAtlasPage(std::string n, int width, int height, std::vector<std::uint8_t> pixels);
    // UVs follow the image's size (after it grew).
    void UpdateUvs();
};

class UiSprites {
public:
    // Draws and packs every sprite of the book into the atlas it names, on `threads`
    // threads (the calling one among them, which opens the text font if nobody has).
    explicit UiSprites(const SpriteBook& book, int threads = DefaultThreads());
    static int DefaultThreads();
    // The shipped sprites: those WarmUp started (waited for), else made now.
    static UiSprites& Shared();
    // Starts making the shipped sprites in the background unless they are made or
    // started. Call it on the thread that loads fonts; whatever fails is raised by Shared().
    static void WarmUp();

    // By name, or by "Atlas[Name]"; null when unknown.
    const AtlasSprite* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<SpriteAtlasPage>>& atlases() const { return _atlases; }
    const SpriteAtlasPage* Atlas(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::vector<std::unique_ptr<SpriteAtlasPage>> _atlases;
    std::map<std::string, const AtlasSprite*, std::less<>> _byName;
};

} // namespace platform::art
