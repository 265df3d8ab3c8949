/*
 * Turns the canvases' draw items into textured quads and replays the kept batches until something
 * they depend on changes. Render asks the overlay which canvases it draws with, compares this
 * frame's keys with the last ones and, on a difference, runs PrepareGlyphs and Build, which hands
 * items to AddImage, AddRawImage or AddText. Those share one UiBatchState, whose textures carry
 * over from item to item, and push quads into the batcher. Atlas uploads come before the pass
 * opens; inside it, batches and overlays take turns. The texture registry, handle counter and
 * overlay are process-wide, while glyphs, batches and keys belong to one renderer.
 */
#include "Render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Render/SpriteAtlas.h"
#include "Log/Log.h"
#include "Render/CameraMatrices.h"
#include "Render/UiGeometry.h"
#include "Render/World/GpuWorldDevice.h"
#include "Display/RenderTexture.h"
#include "Text/Font.h"

namespace platform::render {
namespace {

const Logger& L() {
    static const Logger log = Log::ForContext("CanvasRenderer");
    return log;
}

// Entries are weak, so registering keeps no texture alive; an expired entry stays until
// UnregisterTexture erases it and meanwhile looks up as null.
std::unordered_map<std::uint64_t, std::weak_ptr<Texture>>& Registry() {
    static std::unordered_map<std::uint64_t, std::weak_ptr<Texture>> textures;
    return textures;
}

ICanvasOverlay*& Overlay() {
    static ICanvasOverlay* overlay = nullptr;
    return overlay;
}

// Starts at 1, so RegisterTexture does not hand out 0; counted ids also stay clear of the top bit
// that marks a RenderTexture's handle.
std::uint64_t& NextHandle() {
    static std::uint64_t next = 1;
    return next;
}

std::uint8_t GreyByte(float strength) {
    // NaN and both infinities become 0 first, because std::clamp lets a NaN through and lround has
    // no defined result for it. 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(std::isfinite(strength) ? strength : 0.0f, 0.0f, 1.0f) * 255.0f));
}

UiFillMethod FillOf(ui::FillMethod m) {
    switch (m) {
    case ui::FillMethod::Horizontal: return UiFillMethod::Horizontal;
    case ui::FillMethod::Vertical: return UiFillMethod::Vertical;
    case ui::FillMethod::Radial90: return UiFillMethod::Radial90;
    case ui::FillMethod::Radial180: return UiFillMethod::Radial180;
    case ui::FillMethod::Radial360: return UiFillMethod::Radial360;
    }
    // Reached only by a value outside the cases above; it keeps the result defined.
    return UiFillMethod::Horizontal;
}

// Rounds outwards so that partly covered pixels stay visible: x 10.4 with width 5.2 spans 10 to
// 16, a width of 6. The near edges are clamped to 0 before the size is taken, so x -3 with width
// 10 becomes 0 with width 7. A rectangle wholly left of or below the screen ends with a zero side,
// which Build skips.
IntRect ScissorOf(const ui::Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

UiRect LocalRect(const ui::Rect& r) { return {r.x, r.y, r.width, r.height}; }

UiSpriteFrame FrameOf(const art::AtlasSprite& s) { return {s.uv, s.border, s.size}; }

// The grey materials are the grey effect at full strength.
bool IsGreyMaterial(const ui::Graphic& g) {
    // rfind from position 0 can only match at the start, so this is a prefix test; a graphic
    // without a material is not grey.
    const auto& m = g.material();
    return m && m->name().rfind("Saturated", 0) == 0;
}

} // namespace

ui::TextureHandle CanvasRenderer::RegisterTexture(const std::shared_ptr<Texture>& texture) {
    // Each call takes a fresh id, so a texture registered twice has two independent handles.
    ui::TextureHandle handle{NextHandle()++};
    Registry()[handle.id] = texture;
    return handle;
}

void CanvasRenderer::UnregisterTexture(ui::TextureHandle handle) { Registry().erase(handle.id); }

// Only the pointer is kept: the overlay must outlive its use by every canvas renderer, or be
// replaced with null first.
void CanvasRenderer::SetOverlay(ICanvasOverlay* overlay) { Overlay() = overlay; }

std::shared_ptr<Texture> CanvasRenderer::RawTexture(ui::TextureHandle handle) const {
    if (handle.id & RenderTexture::HandleBit) {
        // A world render texture: its colour as this renderer's world device drew it.
        RenderTexture* rt = RenderTexture::FromHandle(handle.id);
        WorldRendering* world = WorldRendering::Current();
        // A GPU texture belongs to one device, so a world that draws with another renderer counts
        // as having no picture here.
        if (!rt || !world || &world->device().renderer() != &_renderer) return nullptr;
        return world->device().TargetOf(*rt).color();
    }
    auto it = Registry().find(handle.id);
    // lock() gives the caller shared ownership for as long as it holds the result; unknown and
    // expired handles both come out as null.
    return it == Registry().end() ? nullptr : it->second.lock();
}

CanvasRenderer::CanvasRenderer(RenderDevice& renderer, const art::UiSprites* sprites)
    : _renderer(renderer), _sprites(sprites), _glyphs(renderer.drawsPixels()), _batcher(renderer) {
    _keys.reserve(1024);
    _lastKeys.reserve(1024);
    renderer.AddStage(this, RenderOrder::Interface);
}

CanvasRenderer::~CanvasRenderer() {
    // The renderer may be gone first (the backend's), then there is nothing to leave.
    if (_batcher.defaultProgram().owner() == &_renderer) _renderer.RemoveStage(this);
}

// The kept batches were made under the previous setting, so they are dropped and the next Render
// builds anew.
void CanvasRenderer::SetBatching(bool on) {
    _batcher.SetMerging(on);
    _valid = false;
}

// Has side effects: it replaces the last frame's keys and size, so it must run exactly once for
// each frame that is compared. An unclipped item gets an empty clip rectangle in its key, so a
// leftover value there does not count as a change.
bool CanvasRenderer::SameAsLastFrame(const FrameInfo& frame) {
    _keys.clear();
    for (const ui::Canvas* canvas : ui::CanvasSystem::DrawOrder())
        for (const ui::DrawItem& item : canvas->drawItems())
            _keys.push_back({item.graphic, item.graphic->version(), item.localToWorld, item.rect, item.color, item.grey,
                             item.clipped, item.clipped ? item.clipRect : ui::Rect{}});
    // The checks that follow can only turn this to false. In the atlas check the pointer
    // comparison must come first: a replaced texture may be destroyed, and the short circuit keeps
    // owner() from being called on it.
    bool same = _valid && frame.width == _lastWidth && frame.height == _lastHeight && _keys == _lastKeys;
    // Kept batches point at the atlases' textures: another renderer taking an atlas over
    // (two backends at once) made them anew.
    for (const auto& [image, texture] : _usedAtlases)
        if (image->currentTexture() != texture || texture->owner() != &_renderer) same = false;
    // Batches hold bare pointers to raw textures and this list only weak ones, so a texture
    // released since the build must force a rebuild before its address is used again.
    for (const auto& raw : _usedRawTextures)
        if (raw.expired()) same = false;
    // Nothing in the keys changes when the awaited texture appears, so building goes on each frame
    // until it is found.
    if (_missingRawTexture) same = false;
    // Swapping rather than copying lets both vectors keep their capacity from frame to frame.
    _lastKeys.swap(_keys);
    _lastWidth = frame.width;
    _lastHeight = frame.height;
    return same;
}

void CanvasRenderer::Render(RenderDevice& renderer, const FrameInfo& frame) {
    _stats = {};
    auto order = ui::CanvasSystem::DrawOrder();
    if (order.empty()) {
        // The keys are not refreshed on this path, so the first frame with canvases again must
        // build.
        _valid = false;
        return;
    }
    if (!_sprites) _sprites = &art::UiSprites::Shared();
    _overlayCanvases.clear();
    if (ICanvasOverlay* overlay = Overlay()) overlay->Prepare(renderer, frame, _overlayCanvases);
    // Build searches this list with binary_search, and sorting also makes the comparison below
    // independent of the order in which Prepare added the canvases.
    std::sort(_overlayCanvases.begin(), _overlayCanvases.end());
    // SameAsLastFrame stands on the left of the && so that it runs, and stores its keys, even when
    // the overlay's canvases differ.
    bool same = SameAsLastFrame(frame) && _overlayCanvases == _lastOverlayCanvases;
    _lastOverlayCanvases.assign(_overlayCanvases.begin(), _overlayCanvases.end());
    if (!same) {
        // A glyph atlas that grew while building moved the earlier glyphs' UVs: once
        // more, with every glyph now in place.
        int growths = _glyphs.image().growths();
        PrepareGlyphs();
        Build();
        // A glyph at pixel 128 of a 256 wide atlas has u 0.5, but 0.25 once the width is 512, so
        // quads from before the growth would show the wrong part.
        if (_glyphs.image().growths() != growths) Build();
        _valid = true;
        _stats.rebuilt = true;
    }
    _stats.canvases = static_cast<int>(order.size());
    // After the swap in SameAsLastFrame, _lastKeys holds this frame's items, including those
    // masked away.
    _stats.graphics = static_cast<int>(_lastKeys.size());
    _stats.quads = _batcher.quadCount();
    _stats.draws = static_cast<int>(_batcher.batches().size());
    // With no quads an overlay may still have something to draw, so both must be empty before the
    // pass is skipped.
    if (_batcher.quadCount() == 0 && _overlayAfter.empty()) return;
    // Atlases that grew or took new pictures while building are sent before drawing.
    _glyphs.image().GpuTexture(renderer);
    for (const auto& page : _sprites->atlases())
        if (page->image.dirty()) page->image.GpuTexture(renderer);
    renderer.BeginPass({});
    const glm::mat4 projection = ScreenProjection(frame.width, frame.height);
    // Each overlay between the batches of its canvas and those of the next one.
    std::size_t from = 0;
    // Ends are exclusive batch indices in draw order. With overlays after 3 and 5 batches, this
    // submits [0, 3), an overlay, [3, 5), the other overlay, and leaves the rest to the last
    // Submit.
    for (const auto& [canvas, end] : _overlayAfter) {
        _batcher.Submit(projection, from, end);
        // Overlay() is set here: _overlayAfter fills only while there is one, and removing it
        // empties _overlayCanvases, which differs from the last list and forces a Build that
        // clears _overlayAfter.
        Overlay()->DrawWith(*canvas, renderer, frame);
        from = end;
    }
    _batcher.Submit(projection, from);
    renderer.EndPass();
}

// May run twice in a frame, so everything it collects is reset first. The lists of used textures
// it fills are what SameAsLastFrame checks on later frames.
void CanvasRenderer::Build() {
    _batcher.Begin();
    _overlayAfter.clear();
    _usedAtlases.clear();
    _usedRawTextures.clear();
    _missingRawTexture = false;
    const art::AtlasSprite* white = _sprites->Find("White");
    UiBatchState state;
    // Gives a text that comes before any image a sprite texture too, so it can share a draw with
    // white or same-atlas images after it.
    state.sprites = white ? SpriteTexture(*white) : nullptr;
    state.glyphs = &_glyphs.image().GpuTexture(_renderer);
    for (const ui::Canvas* canvas : ui::CanvasSystem::DrawOrder()) {
        for (const ui::DrawItem& item : canvas->drawItems()) {
            const ui::Graphic& g = *item.graphic;
            state.clipped = item.clipped;
            state.clip = item.clipped ? ScissorOf(item.clipRect) : IntRect{};
            if (item.clipped && (state.clip.width == 0 || state.clip.height == 0)) continue;  // masked away
            std::uint8_t grey = GreyByte(IsGreyMaterial(g) ? 1.0f : item.grey);
            switch (g.kind()) {
            case ui::GraphicKind::Image: AddImage(item, static_cast<const ui::Image&>(g), state, grey); break;
            case ui::GraphicKind::RawImage: AddRawImage(item, static_cast<const ui::RawImage&>(g), state, grey); break;
            case ui::GraphicKind::Text: AddText(item, static_cast<const ui::Text&>(g), state, grey); break;
            // Adds no quads; AddText draws a text's inline sprites itself.
            case ui::GraphicKind::TextSubMesh: break;
            }
            _batcher.EndGraphic();
        }
        if (Overlay() && std::binary_search(_overlayCanvases.begin(), _overlayCanvases.end(), canvas)) {
            _overlayAfter.emplace_back(canvas, _batcher.batches().size());
            // The end just noted is only right if later quads open a new batch; merged into the
            // previous one, they would be drawn before the overlay.
            _batcher.Break();
        }
    }
}

void CanvasRenderer::PrepareGlyphs() {
    // New glyphs are rendered side by side before the build takes them one by one.
    for (const ui::Canvas* canvas : ui::CanvasSystem::DrawOrder())
        for (const ui::DrawItem& item : canvas->drawItems()) {
            if (item.graphic->kind() != ui::GraphicKind::Text) continue;
            for (const text::PositionedGlyph& g : static_cast<const ui::Text&>(*item.graphic).layout().glyphs)
                if (!_glyphs.Has(g.face, g.glyphIndex)) _glyphs.Prepare(g.face, text::Fonts::ById(g.face).path(), g.glyphIndex);
        }
}

const Texture* CanvasRenderer::SpriteTexture(const art::AtlasSprite& sprite) {
    AtlasImage& image = sprite.atlas->image;
    const Texture* texture = &image.GpuTexture(_renderer);
    bool known = std::any_of(_usedAtlases.begin(), _usedAtlases.end(), [&](const auto& u) { return u.first == &image; });
    // Keeps the first texture seen for each atlas. If the atlas gets another one later in the
    // build, the next frame's comparison finds the difference and rebuilds.
    if (!known) _usedAtlases.emplace_back(&image, texture);
    return texture;
}

void CanvasRenderer::AddImage(const ui::DrawItem& item, const ui::Image& image, UiBatchState& state, std::uint8_t grey) {
    const std::string& name = image.spriteName();
    static const std::string white = "White";
    // A reference, not a copy: a long sprite name copied per image was a heap allocation a frame.
    const art::AtlasSprite* sprite = _sprites->Find(name.empty() ? white : name);
    if (!sprite) {
        // insert().second is true only the first time a name comes up, so rebuilds do not repeat
        // the warning.
        if (_warned.insert(name).second) L().Warning("No sprite {name}: drawn plain", name);
        sprite = _sprites->Find("White");
        if (!sprite) return;
    }
    state.sprites = SpriteTexture(*sprite);
    _batcher.SetState(state);
    UiQuadStyle style{UiBatcher::PackColor(item.color), grey, {}};
    UiRect rect = LocalRect(item.rect);
    UiSpriteFrame frame = FrameOf(*sprite);
    switch (image.type()) {
    case ui::ImageType::Simple:
        // The zero checks guard the divisions. The sprite is fitted inside and centred: 64 x 32
        // (aspect 2) in 100 x 100 becomes 100 x 50 moved up by 25; in 300 x 100 it becomes 200 x
        // 100 moved right by 50.
        if (image.preserveAspect() && frame.size.x > 0 && frame.size.y > 0 && rect.width > 0 && rect.height > 0) {
            float aspect = frame.size.x / frame.size.y;
            if (rect.width / rect.height > aspect) {
                float w = rect.height * aspect;
                rect.x += (rect.width - w) / 2;
                rect.width = w;
            } else {
                float h = rect.width / aspect;
                rect.y += (rect.height - h) / 2;
                rect.height = h;
            }
        }
        UiGeometry::Simple(_batcher, item.localToWorld, rect, frame.uv, style);
        break;
    case ui::ImageType::Sliced: {
        const ui::Canvas* canvas = image.canvas();
        // 100 reference pixels per unit count as scale 1, as does an image without a canvas. A
        // multiplier of 2 then passes 0.5 on; zero or negative multipliers count as 1, which
        // avoids a division by zero.
        float ppu = canvas ? canvas->referencePixelsPerUnit() / 100.0f : 1.0f;
        float multiplier = image.pixelsPerUnitMultiplier() > 0 ? image.pixelsPerUnitMultiplier() : 1.0f;
        UiGeometry::Sliced(_batcher, item.localToWorld, rect, frame, ppu / multiplier, style);
        break;
    }
    case ui::ImageType::Filled:
        UiGeometry::Filled(_batcher, item.localToWorld, rect, frame, FillOf(image.fillMethod()), image.fillAmount(),
                           image.fillOrigin(), image.fillClockwise(), style);
        break;
    }
}

void CanvasRenderer::AddRawImage(const ui::DrawItem& item, const ui::RawImage& image, UiBatchState& state,
                                 std::uint8_t grey) {
    std::shared_ptr<Texture> texture = RawTexture(image.texture());
    // A handle whose texture is missing draws nothing, whereas an image with no handle goes on to
    // the plain rectangle.
    if (!texture && image.texture()) {
        // Gone; a render texture may only wait for the world renderer to appear.
        if (image.texture().id & RenderTexture::HandleBit) _missingRawTexture = true;
        return;
    }
    const Texture* previous = state.sprites;
    UiQuadStyle style{UiBatcher::PackColor(item.color), grey, {}};
    const ui::Rect& uvr = image.uvRect();
    // From origin and size to the two corners: x 0.25 with width 0.5 runs from 0.25 to 0.75.
    glm::vec4 uv{uvr.x, uvr.y, uvr.x + uvr.width, uvr.y + uvr.height};
    if (!texture) {
        // No texture: a plain rectangle in its colour.
        const art::AtlasSprite* white = _sprites->Find("White");
        if (!white) return;
        uv = white->uv;
    } else {
        state.sprites = texture.get();
        _usedRawTextures.push_back(texture);
    }
    _batcher.SetState(state);
    UiGeometry::Simple(_batcher, item.localToWorld, LocalRect(item.rect), uv, style);
    // The atlas comes back for whatever follows.
    state.sprites = previous;
}

void CanvasRenderer::AddText(const ui::DrawItem& item, const ui::Text& text, UiBatchState& state, std::uint8_t grey) {
    const text::TextLayoutResult& layout = text.layout();
    // Canvas groups fade the text; its own and its tags' colours come with the glyphs.
    const float own = text.color().a;
    // The item's alpha already contains the text's own, so dividing leaves the groups' share: 0.25
    // over an own alpha of 0.5 gives 0.5. An own alpha of 0 hides the whole text, coloured tags
    // included, instead of dividing by zero.
    const float groupAlpha = own > 0.0f ? std::clamp(item.color.a / own, 0.0f, 1.0f) : 0.0f;
    _batcher.SetState(state);
    const float outlineUnits = text.outlineWidth();
    const glm::vec4 outlineColor = text.outlineColor();
    // A text's glyphs mostly share one size and one alpha: their edge is worked out once.
    float edgeSize = -1.0f, edgeAlpha = -1.0f;
    UiOutline edge;
    // Stands for no face yet, so the first glyph sets the path before Get dereferences it.
    const std::uint16_t noFace = 0xFFFF;
    std::uint16_t lastFace = noFace;
    const std::string* path = nullptr;
    for (const text::PositionedGlyph& g : layout.glyphs) {
        if (g.face != lastFace) {
            lastFace = g.face;
            path = &text::Fonts::ById(g.face).path();
        }
        // May rasterize a glyph that is not in the atlas yet and so make it grow, which is why
        // Render compares growths after Build.
        const GlyphInfo& info = _glyphs.Get(g.face, *path, g.glyphIndex);
        // A glyph without a picture, such as a space, needs no quad; the positions of the others
        // are already in the layout.
        if (info.size.x <= 0) continue;
        const float scale = g.pixelSize / static_cast<float>(GlyphAtlas::BaseSize);
        UiRect quad{g.position.x + info.offset.x * scale, g.position.y + info.offset.y * scale, info.size.x * scale,
                    info.size.y * scale};
        glm::vec4 color = g.color;
        color.a *= groupAlpha;
        UiQuadStyle style{UiBatcher::PackColor(color), grey, {}};
        if (outlineUnits > 0.0f && scale > 0.0f) {
            if (g.pixelSize != edgeSize) {
                // The width in the glyph picture's distances, which reach one spread past the letter.
                edgeSize = g.pixelSize;
                // Dividing by scale turns the width into pixels of the glyph picture, and dividing
                // by Spread into a share of its reach. Width 1 at scale 0.5 is 2 picture pixels;
                // were Spread 8, that is 0.25, stored as 64. Wider outlines stop at 255.
                const float spreads = outlineUnits / scale / static_cast<float>(GlyphAtlas::Spread);
                edge.width = static_cast<std::uint8_t>(std::lround(std::min(spreads, 1.0f) * 255.0f));
            }
            if (color.a != edgeAlpha) {
                edgeAlpha = color.a;
                // Multiplied by the glyph's alpha so that the outline fades together with its
                // letter.
                edge.color = UiBatcher::PackColor({outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a});
            }
            style.outline = edge;
        }
        UiGeometry::Simple(_batcher, item.localToWorld, quad, info.uv, style, UiQuadKind::Glyph);
    }
    // The glyph texture may have grown while rasterizing: later quads use its new size.
    for (const text::InlineSprite& s : layout.sprites) {
        const art::AtlasSprite* sprite = _sprites->Find(s.name);
        if (!sprite) {
            if (_warned.insert(s.name).second) L().Warning("No sprite {name} for a text", s.name);
            continue;
        }
        state.sprites = SpriteTexture(*sprite);
        _batcher.SetState(state);
        glm::vec4 color = s.color;
        color.a *= groupAlpha;
        UiGeometry::Simple(_batcher, item.localToWorld, {s.min.x, s.min.y, s.max.x - s.min.x, s.max.y - s.min.y},
                           sprite->uv, {UiBatcher::PackColor(color), grey, {}});
    }
}

} // namespace platform::render
