/*
 * Collects interface quads on the CPU and replays them as indexed draws. Begin empties the lists,
 * SetState sets what the following quads need, and AddQuad passes through AddQuadUvs, which
 * appends four vertices and either lengthens the last batch or opens a new one. A batch is only a
 * state and a run of quads, so it stays valid as long as the vertex list keeps its order. Submit
 * uploads the vertices and issues one draw per batch, using an index buffer whose pattern is the
 * same for any content.
 */
#include "Render/UiBatcher.h"

#include <algorithm>
#include <cmath>

namespace platform::render {
namespace {

// The locations must match the attribute list in the UiBatcher constructor. Only three of the four
// parameter bytes go on to the fragment stage: grey, glyph flag and outline width.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_params;
layout(location = 4) in vec4 a_outline;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_params;
out vec4 v_outline;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_params = a_params.xyz;
    v_outline = a_outline;
}
)";

// Sprites are premultiplied; glyphs are signed distances (0.5 on the letter's edge, 0
// a whole spread outside it) whose edge is smoothed over one screen pixel at any scale.
// An outline is the band between the letter's edge and the distance its width reaches;
// it lies around the letter, not under it, so a faded letter does not darken. The grey
// effect mixes in the luminance by its strength.
const char* kFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec3 v_params;
in vec4 v_outline;
uniform sampler2D u_sprites;
uniform sampler2D u_glyphs;
out vec4 o_color;
void main() {
    vec4 tint = vec4(v_color.rgb * v_color.a, v_color.a);
    vec4 c;
    if (v_params.y > 0.5) {
        float d = texture(u_glyphs, v_uv).r;
        float w = clamp(fwidth(d) * 0.7, 0.01, 0.25);
        float letter = smoothstep(0.5 - w, 0.5 + w, d);
        float edge = 0.5 - 0.5 * v_params.z;
        float outer = max(smoothstep(edge - w, edge + w, d), letter);
        c = tint * letter + vec4(v_outline.rgb * v_outline.a, v_outline.a) * (outer - letter);
    } else {
        c = texture(u_sprites, v_uv) * tint;
    }
    float luminance = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(luminance), v_params.x);
    o_color = c;
}
)";

} // namespace

// Each channel is clamped to 0..1 and takes one byte, red lowest, so opaque red becomes
// 0xFF0000FF.
std::uint32_t UiBatcher::PackColor(const glm::vec4& rgba) {
    auto byte = [](float v) {
        // NaN fails both comparisons and becomes 0.
        float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        // Adding a half rounds to the nearest value: 0.5 gives 128, while 1.0 gives 255.5, which
        // is cut to 255 and cannot spill into the next channel.
        return static_cast<std::uint32_t>(c * 255.0f + 0.5f);
    };
    return byte(rgba.r) | (byte(rgba.g) << 8) | (byte(rgba.b) << 16) | (byte(rgba.a) << 24);
}

UiBatcher::UiBatcher(RenderDevice& renderer) : _renderer(renderer) {
    _program = renderer.CreateProgram("Ui", kVertex, kFragment);
    _projection = _program->UniformIndex("u_projection");
    _vertexBuffer = renderer.CreateBuffer(BufferKind::Vertex, BufferUsage::Dynamic);
    _indexBuffer = renderer.CreateBuffer(BufferKind::Index, BufferUsage::Static);
    VertexLayout layout;
    const int stride = sizeof(UiVertex);
    layout.attributes.push_back({0, 2, AttributeType::Float, false, stride, offsetof(UiVertex, position), 0, _vertexBuffer});
    layout.attributes.push_back({1, 2, AttributeType::Float, false, stride, offsetof(UiVertex, uv), 0, _vertexBuffer});
    // The byte attributes reach the shader scaled to 0..1, so a glyph flag of 255 arrives as 1.0
    // and passes the shader's 0.5 test.
    layout.attributes.push_back({2, 4, AttributeType::UByte, true, stride, offsetof(UiVertex, color), 0, _vertexBuffer});
    layout.attributes.push_back({3, 4, AttributeType::UByte, true, stride, offsetof(UiVertex, params), 0, _vertexBuffer});
    layout.attributes.push_back({4, 4, AttributeType::UByte, true, stride, offsetof(UiVertex, outline), 0, _vertexBuffer});
    layout.indices = _indexBuffer;
    layout.indexType = IndexType::UInt;
    _vertexArray = renderer.CreateVertexArray(std::move(layout));
    _vertices.reserve(4096);
    _batches.reserve(64);
    EnsureIndices(1024);
}

// The two triangles of a quad share the diagonal from corner 0 to corner 2. Quad 1, for example,
// gets 4, 5, 6 and 4, 6, 7.
void UiBatcher::FillQuadIndices(std::vector<std::uint32_t>& out, int quads) {
    out.resize(static_cast<std::size_t>(quads) * 6);
    for (int q = 0; q < quads; ++q) {
        auto base = static_cast<std::uint32_t>(q * 4);
        std::uint32_t* i = out.data() + static_cast<std::size_t>(q) * 6;
        i[0] = base;
        i[1] = base + 1;
        i[2] = base + 2;
        i[3] = base;
        i[4] = base + 2;
        i[5] = base + 3;
    }
}

// Indices depend only on the number of quads, so they are uploaded again only when more are
// needed. Growth at least doubles: from 1024, asking for 1025 makes 2048, while asking for 5000
// makes 5000.
void UiBatcher::EnsureIndices(int quads) {
    if (quads <= _indexQuads) return;
    int n = std::max(quads, _indexQuads * 2);
    FillQuadIndices(_indexScratch, n);
    _renderer.UploadBuffer(*_indexBuffer, _indexScratch.data(), _indexScratch.size() * sizeof(std::uint32_t));
    _indexQuads = n;
}

// Clearing keeps the lists' capacity for the next frame. The state goes back to its default, so
// SetState has to be called again, but the merging choice stays.
void UiBatcher::Begin() {
    _dirty = true;
    _vertices.clear();
    _batches.clear();
    _state = {};
    _graphicEnded = false;
    _broken = false;
}

void UiBatcher::SetState(const UiBatchState& state) { _state = state; }

// This only leaves a mark; the next quad acts on it, and only while merging is off.
void UiBatcher::EndGraphic() { _graphicEnded = true; }

void UiBatcher::AddQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& uv, std::uint32_t color,
                        std::uint8_t grey, UiQuadKind kind, UiOutline outline) {
    AddQuadUvs(corners, {glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.y), glm::vec2(uv.z, uv.w), glm::vec2(uv.x, uv.w)}, color,
            grey, kind, outline);
}

void UiBatcher::AddQuadUvs(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                        std::uint32_t color, std::uint8_t grey, UiQuadKind kind, UiOutline outline) {
    // Read before the vertices are appended, so it is the index of the quad about to be added.
    const int quad = quadCount();
    // Only the last batch is compared, which preserves the draw order: states A, B, A make three
    // batches, even though the first and third are equal.
    bool extend = !_batches.empty() && !_broken && _batches.back().state == _state && (_merge || !_graphicEnded);
    if (extend) {
        ++_batches.back().quads;
    } else {
        _batches.push_back({_state, quad, 1});
    }
    // Both marks concern a single boundary, so the first quad after it uses them up.
    _graphicEnded = false;
    _broken = false;
    const bool glyph = kind == UiQuadKind::Glyph;
    // Only glyphs have an edge to draw; a band of no width draws nothing.
    const bool edged = glyph && outline.width > 0;
    // Grey 128 on a glyph with outline width 64 packs to 0x0040FF80.
    const std::uint32_t params = static_cast<std::uint32_t>(grey) | (glyph ? 0xFF00u : 0u) |
                                 (edged ? static_cast<std::uint32_t>(outline.width) << 16 : 0u);
    const std::uint32_t edgeColor = edged ? outline.color : 0u;
    const std::size_t at = _vertices.size();
    _vertices.resize(at + 4);
    UiVertex* v = _vertices.data() + at;
    for (std::size_t i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], color, params, edgeColor};
}

// The range counts batches, and the default end is cut to the number there are. The upload covers
// all vertices whatever the range, so one list can be drawn in several parts with other drawing in
// between, after Break has split the batches there.
void UiBatcher::Submit(const glm::mat4& projection, std::size_t first, std::size_t last) {
    if (_vertices.empty()) return;
    last = std::min(last, _batches.size());
    if (first >= last) return;
    EnsureIndices(quadCount());
    // Drawing the same batches again (nothing changed) sends nothing.
    if (_dirty || _vertexBuffer->owner() != &_renderer)
        _renderer.UploadBuffer(*_vertexBuffer, _vertices.data(), _vertices.size() * sizeof(UiVertex));
    _dirty = false;
    for (std::size_t i = first; i < last; ++i) {
        const UiBatch& b = _batches[i];
        ShaderProgram& program = b.state.program ? *b.state.program : *_program;
        // Only the default program receives the projection here; a batch with its own program
        // needs its uniforms set by whoever supplies it.
        if (&program == _program.get()) program.Set(_projection, projection);
        DrawCall call;
        call.program = &program;
        call.vertices = _vertexArray.get();
        call.indexed = true;
        // Six indices per quad: a batch of 3 quads starting at quad 10 reads 18 indices from index
        // 60.
        call.first = b.firstQuad * 6;
        call.count = b.quads * 6;
        call.textures[0] = b.state.sprites;
        call.textures[1] = b.state.glyphs;
        // The fragment shader outputs colour already multiplied by alpha, and the blend mode has
        // to agree with that.
        call.blend = BlendMode::PremultipliedAlpha;
        call.scissorEnabled = b.state.clipped;
        call.scissor = b.state.clip;
        _renderer.Draw(call);
    }
}

} // namespace platform::render
