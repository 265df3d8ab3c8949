#pragma once
// The 2D batcher: quads in draw order become as few draws as the order allows.
// A draw needs one state: the sprite texture, the glyph texture, the program and
// the scissor rectangle. Sprites and glyphs sample two units of one program, and
// tint, group alpha and the grey effect ride in the vertices, so an icon, its label
// and a greyed button next to them share a draw; a new texture or a new mask
// rectangle starts the next one. A glyph's outline rides in its vertices too (the
// shader draws it from the distance picture), so outlined labels cost no extra draw.
//   UiBatcher batcher(renderer);
//   batcher.Begin();
//   batcher.SetState(state);            // before the quads it applies to
//   batcher.AddQuad(corners, uvs, color, grey, UiQuadKind::Sprite);
//   batcher.Submit(projection);        // inside a pass
// Steady frames allocate nothing once the lists have grown.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Render/RenderDevice.h"

namespace platform::render {

enum class UiQuadKind : std::uint8_t { Sprite = 0, Glyph = 1 };

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    std::uint32_t color;    // RGBA8 (red in the lowest byte), straight alpha
    std::uint32_t params;   // byte 0: grey strength, byte 1: 255 for a glyph, byte 2: a glyph's outline width
    std::uint32_t outline;  // a glyph's outline colour, RGBA8 straight alpha
};

// The edge a glyph quad draws around its letter: the width is a distance in the glyph's
// picture, 255 being the whole spread outside the letter (GlyphAtlas::Spread base pixels).
struct UiOutline {
    std::uint32_t color = 0;
    std::uint8_t width = 0;
};

struct UiBatchState {
    const Texture* sprites = nullptr;
    const Texture* glyphs = nullptr;
    ShaderProgram* program = nullptr;  // null: the default interface program
    bool clipped = false;
    IntRect clip;  // screen pixels
    friend bool operator==(const UiBatchState&, const UiBatchState&) = default;
};

struct UiBatch {
    UiBatchState state;
    int firstQuad = 0;
    int quads = 0;
};

class UiBatcher {
public:
    explicit UiBatcher(RenderDevice& renderer);

    // Batching without merging (each state change and each quad run is one draw):
    // how many draws the same screen would take unbatched.
    void SetMerging(bool merge) { _merge = merge; }

    void Begin();
    void SetState(const UiBatchState& state);
    // Corners counter-clockwise from the bottom left, uv (u0, v0, u1, v1).
    void AddQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& uv, std::uint32_t color, std::uint8_t grey,
                 UiQuadKind kind, UiOutline outline = {});
    // The same with a uv per corner (radial fills).
    void AddQuadUvs(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, std::uint32_t color,
                 std::uint8_t grey, UiQuadKind kind, UiOutline outline = {});
    // Marks where one graphic ends: without merging, every graphic is a draw of its own.
    void EndGraphic();
    // The next quad starts a new batch (something else is drawn between the two).
    void Break() { _broken = true; }
    // Uploads the vertices (when they changed since the last Submit) and draws the batches
    // [first, last) with `projection` (every batch by default).
    void Submit(const glm::mat4& projection, std::size_t first = 0, std::size_t last = static_cast<std::size_t>(-1));

    const std::vector<UiBatch>& batches() const { return _batches; }
    const std::vector<UiVertex>& vertices() const { return _vertices; }
    int quadCount() const { return static_cast<int>(_vertices.size() / 4); }
    ShaderProgram& defaultProgram() { return *_program; }

    static std::uint32_t PackColor(const glm::vec4& rgba);
    // Indices of `quads` quads of four vertices each (two triangles per quad).
    static void FillQuadIndices(std::vector<std::uint32_t>& out, int quads);

private:
    void EnsureIndices(int quads);

    RenderDevice& _renderer;
    std::shared_ptr<ShaderProgram> _program;
    int _projection = -1;
    std::shared_ptr<GpuBuffer> _vertexBuffer;
    std::shared_ptr<GpuBuffer> _indexBuffer;
    std::shared_ptr<VertexArray> _vertexArray;
    int _indexQuads = 0;
    std::vector<std::uint32_t> _indexScratch;
    std::vector<UiVertex> _vertices;
    std::vector<UiBatch> _batches;
    UiBatchState _state;
    bool _merge = true;
    bool _graphicEnded = false;
    bool _broken = false;
    bool _dirty = true;
};

} // namespace platform::render
