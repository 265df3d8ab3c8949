/*
 * Turns the sprite and text batches of a draw list into quads, grouped into runs that each draw
 * with one material, property block and sprite atlas. Build walks the batches; AddSprite and
 * AddText work out each rectangle, call Use to open or extend a run, then Quad to append four
 * vertices and count them in that run. Upload comes after Build, as it sends the vertices Build
 * left behind and grows the index buffer when needed.
 */
#include "Render/World/Billboards.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "Art/SpriteAtlas.h"
#include "Log/Log.h"
#include "Render/UiBatcher.h"
#include "Render/World/WorldDevice.h"
#include "Text/Font.h"

namespace platform {

WorldBillboards::WorldBillboards(render::RenderDevice& renderer, const art::UiSprites* sprites)
    : _renderer(renderer), _sprites(sprites) {
    _vertexBuffer = renderer.CreateBuffer(render::BufferKind::Vertex, render::BufferUsage::Stream);
    _indexBuffer = renderer.CreateBuffer(render::BufferKind::Index, render::BufferUsage::Static);
    render::VertexLayout layout;
    constexpr int stride = sizeof(BillboardVertex);
    layout.attributes.push_back(
        {0, 3, render::AttributeType::Float, false, stride, offsetof(BillboardVertex, position), 0, _vertexBuffer});
    layout.attributes.push_back({1, 2, render::AttributeType::Float, false, stride, offsetof(BillboardVertex, uv), 0, _vertexBuffer});
    layout.attributes.push_back({2, 4, render::AttributeType::UByte, true, stride, offsetof(BillboardVertex, color), 0, _vertexBuffer});
    layout.attributes.push_back({3, 4, render::AttributeType::UByte, true, stride, offsetof(BillboardVertex, params), 0, _vertexBuffer});
    layout.indices = _indexBuffer;
    layout.indexType = render::IndexType::UInt;
    _array = renderer.CreateVertexArray(std::move(layout));
    _vertices.reserve(1024);
    _runs.reserve(32);
}

void WorldBillboards::Build(const DrawList& list, const CameraFrame& frame) {
    // A glyph atlas that grew while building moved the earlier glyphs' UVs: once more,
    // with every glyph now in place.
    int growths = _glyphs.image().growths();
    BuildOnce(list, frame);
    if (_glyphs.image().growths() != growths) BuildOnce(list, frame);
}

void WorldBillboards::BuildOnce(const DrawList& list, const CameraFrame& frame) {
    // Clearing both lists lets a second pass replace the first one's quads instead of adding to
    // them.
    _vertices.clear();
    _runs.clear();
    if (!_sprites) {
        bool any = std::any_of(list.batches.begin(), list.batches.end(),
                               [](const DrawBatch& b) { return b.kind == RendererKind::Sprite; });
        // The shared sprites are fetched only when the list has a sprite batch; for a list of text
        // alone, AddText fetches them at its first inline sprite.
        if (any) _sprites = &art::UiSprites::Shared();
    }
    // The camera's right and up in the world: what facing the camera means.
    glm::mat4 cameraToWorld = glm::inverse(frame.view);
    glm::vec3 right = glm::normalize(glm::vec3(cameraToWorld[0]));
    glm::vec3 up = glm::normalize(glm::vec3(cameraToWorld[1]));
    _newRun = true;
    for (std::uint32_t i = 0; i < list.batches.size(); ++i) {
        const DrawBatch& b = list.batches[i];
        if (b.kind == RendererKind::Mesh || !b.renderer) {
            _newRun = true;  // a mesh between two labels keeps them apart
            continue;
        }
        // The flag stays set until Use opens a run, so a batch that adds no quads still separates
        // its neighbours if it changed the material or block.
        if (b.material != _material || b.block != _block) _newRun = true;
        _batch = i;
        _material = b.material;
        _block = b.block;
        for (std::uint32_t k = 0; k < b.instanceCount; ++k) {
            const InstanceData& instance = list.instances[b.firstInstance + k];
            if (b.kind == RendererKind::Sprite)
                AddSprite(static_cast<const SpriteRenderer&>(*b.renderer), instance, right, up);
            else
                AddText(static_cast<const TextLabel&>(*b.renderer), instance, right, up);
        }
    }
    _material = nullptr;
    _block = nullptr;
}

void WorldBillboards::Use(const render::Texture* sprites) {
    // A run with no atlas yet takes on the first one it is given. Glyphs, a sprite of atlas A and
    // more glyphs can share one run, while a following sprite of atlas B opens another.
    if (!_newRun && !_runs.empty()) {
        Run& run = _runs.back();
        if (!sprites || !run.sprites || run.sprites == sprites) {
            if (!run.sprites) run.sprites = sprites;
            run.lastBatch = _batch;
            return;
        }
    }
    // Each quad is four vertices, so with 12 vertices already stored the new run starts at quad 3.
    // Its count starts at zero and Quad raises it.
    _runs.push_back({_batch, _batch, _material, _block, sprites, static_cast<int>(_vertices.size() / 4), 0});
    _newRun = false;
}

void WorldBillboards::Quad(const glm::vec3& origin, const glm::vec3& right, const glm::vec3& up, const glm::vec4& rect,
                           const glm::vec4& uv, std::uint32_t color, bool glyph) {
    const std::uint32_t params = glyph ? 0xFF00u : 0u;
    glm::vec3 x0 = right * rect.x, x1 = right * rect.z, y0 = up * rect.y, y1 = up * rect.w;
    // The corners go round the quad from the low one, with matching uvs. Use must have run first,
    // since the count goes to the last run.
    _vertices.push_back({origin + x0 + y0, {uv.x, uv.y}, color, params});
    _vertices.push_back({origin + x1 + y0, {uv.z, uv.y}, color, params});
    _vertices.push_back({origin + x1 + y1, {uv.z, uv.w}, color, params});
    _vertices.push_back({origin + x0 + y1, {uv.x, uv.w}, color, params});
    ++_runs.back().quads;
}

void WorldBillboards::AddSprite(const SpriteRenderer& sprite, const InstanceData& instance, const glm::vec3& right,
                                const glm::vec3& up) {
    const art::AtlasSprite* s = _sprites ? _sprites->Find(sprite.sprite()) : nullptr;
    if (!s) {
        // insert reports true only for a name not seen before, so a missing sprite is logged once
        // and not on every frame. AddText shares the set.
        if (_warned.insert(sprite.sprite()).second)
            Log::ForContext("WorldRenderer").Warning("No sprite {name} for a world sprite", sprite.sprite());
        return;
    }
    const glm::mat4& m = instance.model;
    glm::vec3 origin(m[3]);
    glm::vec3 r, u;
    if (sprite.faceCamera()) {
        // The lengths of the model's first two columns are its scale, so the sprite keeps its size
        // but takes the camera's orientation. At scale 2, a sprite 3 wide reaches 3 units to each
        // side.
        r = right * glm::length(glm::vec3(m[0]));
        u = up * glm::length(glm::vec3(m[1]));
    } else {
        r = glm::vec3(m[0]);
        u = glm::vec3(m[1]);
    }
    glm::vec2 half = sprite.size() * 0.5f;
    Use(&s->atlas->image.GpuTexture(_renderer));
    Quad(origin, r, u, {-half.x, -half.y, half.x, half.y}, s->uv, render::UiBatcher::PackColor(instance.color), false);
}

void WorldBillboards::AddText(const TextLabel& label, const InstanceData& instance, const glm::vec3& right,
                              const glm::vec3& up) {
    const text::TextLayoutResult& layout = label.layout();
    if (layout.glyphs.empty() && layout.sprites.empty()) return;
    const glm::mat4& m = instance.model;
    glm::vec3 origin(m[3]);
    // Layout units to world units: one line is `height` tall.
    float lineHeight = !layout.lines.empty() && layout.lines.front().height > 0 ? layout.lines.front().height
                                                                                 : TextLabel::LayoutSize * 1.2f;
    // With a label height of 2 and a line height of 40 layout units, k is 0.05, so a glyph 20
    // units wide covers 1 world unit at scale 1.
    float k = label.height() / lineHeight;
    glm::vec3 r = right * (glm::length(glm::vec3(m[0])) * k);
    glm::vec3 u = up * (glm::length(glm::vec3(m[1])) * k);
    const std::uint16_t noFace = 0xFFFF;
    std::uint16_t lastFace = noFace;
    const std::string* path = nullptr;
    Use(nullptr);
    for (const text::PositionedGlyph& g : layout.glyphs) {
        if (g.face != lastFace) {
            lastFace = g.face;
            path = &text::Fonts::ById(g.face).path();
        }
        const render::GlyphInfo& info = _glyphs.Get(g.face, *path, g.glyphIndex);
        if (info.size.x <= 0) continue;
        // Atlas metrics are measured at BaseSize, so a glyph laid out at twice that size gets a
        // scale of 2 on both its offset and its size.
        const float scale = g.pixelSize / static_cast<float>(render::GlyphAtlas::BaseSize);
        glm::vec2 p0 = g.position + info.offset * scale;
        glm::vec2 p1 = p0 + info.size * scale;
        Quad(origin, r, u, {p0.x, p0.y, p1.x, p1.y}, info.uv, render::UiBatcher::PackColor(g.color * instance.color), true);
    }
    for (const text::InlineSprite& s : layout.sprites) {
        if (!_sprites) _sprites = &art::UiSprites::Shared();
        const art::AtlasSprite* sprite = _sprites->Find(s.name);
        if (!sprite) {
            if (_warned.insert(s.name).second)
                Log::ForContext("WorldRenderer").Warning("No sprite {name} for a world text", s.name);
            continue;
        }
        Use(&sprite->atlas->image.GpuTexture(_renderer));
        Quad(origin, r, u, {s.min.x, s.min.y, s.max.x, s.max.y}, sprite->uv,
             render::UiBatcher::PackColor(s.color * instance.color), false);
    }
}

void WorldBillboards::EnsureIndices(int quads) {
    if (quads <= _indexQuads) return;
    // At least doubling keeps index uploads rare as lists grow: a first request for 70 quads makes
    // 70, and a later one for 71 makes 140.
    int n = std::max({quads, _indexQuads * 2, 64});
    render::UiBatcher::FillQuadIndices(_indexScratch, n);
    _renderer.UploadBuffer(*_indexBuffer, _indexScratch.data(), _indexScratch.size() * sizeof(std::uint32_t));
    _indexQuads = n;
}

void WorldBillboards::Upload() {
    if (_vertices.empty()) return;
    EnsureIndices(static_cast<int>(_vertices.size() / 4));
    _renderer.UploadBuffer(*_vertexBuffer, _vertices.data(), _vertices.size() * sizeof(BillboardVertex));
    // The returned texture isn't needed here; the call is made so that glyphs added during the
    // build reach the GPU before drawing.
    _glyphs.image().GpuTexture(_renderer);
}

} // namespace platform
