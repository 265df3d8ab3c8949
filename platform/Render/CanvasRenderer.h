#pragma once
// The interface camera: draws every canvas over the world, back to front in the
// canvas system's draw order (sorting layer, then order, then hierarchy), each
// canvas's graphics in its own order. Images take their sprites from the drawn
// atlases (simple, nine-sliced, filled), texts their glyphs from the glyph atlas
// (inline sprites from the sprite atlas), raw images any registered texture; masks
// are scissor rectangles, canvas-group alpha and the grey effect ride in the vertices
// (the "SaturatedGray" material is the grey effect at full strength), so consecutive
// graphics share a draw until a texture or a mask changes. A frame whose draw lists
// are the same as the last one's draws the kept batches again without building or
// uploading anything.
//   platform::render::CanvasRenderer canvases(*platform::render::RenderDevice::Current());
//   // ... frames: it runs as the renderer's RenderOrder::Interface stage
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Render/GlyphAtlas.h"
#include "Render/UiBatcher.h"
#include "Gui/Canvas.h"
#include "Gui/Graphic.h"

namespace platform::art {
class UiSprites;
struct AtlasSprite;
} // namespace platform::art

namespace platform::render {

// Something drawn with a canvas, after its graphics and before the next canvas (the
// interface's particles), into the open interface pass.
class ICanvasOverlay {
public:
    virtual ~ICanvasOverlay() = default;
    // Once a frame before the canvases are drawn: adds the canvases that have something.
    virtual void Prepare(RenderDevice& renderer, const FrameInfo& frame, std::vector<const ui::Canvas*>& canvases) = 0;
    // Draws what belongs to `canvas`.
    virtual void DrawWith(const ui::Canvas& canvas, RenderDevice& renderer, const FrameInfo& frame) = 0;
};

struct CanvasFrameStats {
    int canvases = 0;
    int graphics = 0;
    int quads = 0;
    int draws = 0;
    bool rebuilt = false;  // false: last frame's batches were drawn again
};

class CanvasRenderer final : public IRenderStage {
public:
    // Adds itself to `renderer` as the interface stage; `sprites` null: the shipped ones.
    explicit CanvasRenderer(RenderDevice& renderer, const art::UiSprites* sprites = nullptr);
    ~CanvasRenderer() override;
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    void Render(RenderDevice& renderer, const FrameInfo& frame) override;

    // Off: every graphic is a draw of its own (to measure what batching saves).
    void SetBatching(bool on);
    const CanvasFrameStats& lastFrame() const { return _stats; }
    GlyphAtlas& glyphs() { return _glyphs; }
    UiBatcher& batcher() { return _batcher; }

    // Textures raw images show: the handle goes into RawImage::SetTexture. The
    // registry holds the texture weakly; a handle of a texture that is gone draws nothing.
    // A world RenderTexture's handle (top bit set) shows what the world renderer drew
    // into it on this renderer.
    static ui::TextureHandle RegisterTexture(const std::shared_ptr<Texture>& texture);
    static void UnregisterTexture(ui::TextureHandle handle);
    // What every canvas renderer draws with the canvases (one for the process: the
    // particles); null: nothing.
    static void SetOverlay(ICanvasOverlay* overlay);

private:
    struct ItemKey {
        const ui::Graphic* graphic;
        std::uint32_t version;
        glm::mat4 localToWorld;
        ui::Rect rect;
        glm::vec4 color;
        float grey;
        bool clipped;
        ui::Rect clipRect;
        friend bool operator==(const ItemKey&, const ItemKey&) = default;
    };
    bool SameAsLastFrame(const FrameInfo& frame);
    std::shared_ptr<Texture> RawTexture(ui::TextureHandle handle) const;
    void Build();
    void PrepareGlyphs();
    // The sprite's atlas texture, noted as used by the kept batches.
    const Texture* SpriteTexture(const art::AtlasSprite& sprite);
    void AddImage(const ui::DrawItem& item, const ui::Image& image, UiBatchState& state, std::uint8_t grey);
    void AddRawImage(const ui::DrawItem& item, const ui::RawImage& image, UiBatchState& state, std::uint8_t grey);
    void AddText(const ui::DrawItem& item, const ui::Text& text, UiBatchState& state, std::uint8_t grey);

    RenderDevice& _renderer;
    const art::UiSprites* _sprites;
    GlyphAtlas _glyphs;
    UiBatcher _batcher;
    std::vector<ItemKey> _keys;
    std::vector<ItemKey> _lastKeys;
    // The canvases the overlay draws with this frame (sorted) and last frame; where the
    // batches of each such canvas end.
    std::vector<const ui::Canvas*> _overlayCanvases, _lastOverlayCanvases;
    std::vector<std::pair<const ui::Canvas*, std::size_t>> _overlayAfter;
    int _lastWidth = 0;
    int _lastHeight = 0;
    bool _valid = false;
    CanvasFrameStats _stats;
    std::vector<std::pair<const AtlasImage*, const Texture*>> _usedAtlases;
    std::vector<std::weak_ptr<Texture>> _usedRawTextures;
    bool _missingRawTexture = false;  // a raw image found no texture: look again next frame
    std::set<std::string> _warned;  // sprite names already reported missing
};

} // namespace platform::render
