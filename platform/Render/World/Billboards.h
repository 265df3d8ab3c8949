#pragma once
// World sprites and text labels as quads in world space: sprites from the interface's
// sprite atlases, texts from a glyph atlas of signed distances (so a label stays sharp at
// any zoom), both facing the camera when asked. A draw list's sprite and text batches
// become runs of quads that share an atlas and a material, drawn in the list's order
// (blended, depth-tested against the world, fogged like the world). One vertex upload
// per draw list; the lists keep their storage, so steady frames allocate nothing.
//   WorldBillboards billboards(renderer);
//   billboards.Build(list, cameraFrame);        // before the draws of `list`
//   billboards.Upload();
//   for (const WorldBillboards::Run& run : billboards.runs()) ...  // draw in list order
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Render/GlyphAtlas.h"
#include "Render/RenderDevice.h"
#include "Render/World/DrawList.h"

namespace platform::art {
class UiSprites;
}

namespace platform {

struct CameraFrame;

struct BillboardVertex {
    glm::vec3 position;
    glm::vec2 uv;
    std::uint32_t color;   // RGBA8, straight alpha
    std::uint32_t params;  // byte 1: 255 for a glyph
};

class WorldBillboards {
public:
    // Quads that draw together: consecutive batches of one material and block whose
    // sprites come from one atlas. `firstBatch..lastBatch` are the list's batches it covers.
    struct Run {
        std::uint32_t firstBatch = 0;
        std::uint32_t lastBatch = 0;
        const Material* material = nullptr;
        const MaterialPropertyBlock* block = nullptr;
        const render::Texture* sprites = nullptr;  // null: glyphs only
        int firstQuad = 0;
        int quads = 0;
    };

    // `sprites` null: the shipped ones (made on first use).
    explicit WorldBillboards(render::RenderDevice& renderer, const art::UiSprites* sprites = nullptr);

    // The quads of every sprite and text batch of `list`, seen by `frame`'s camera.
    void Build(const DrawList& list, const CameraFrame& frame);
    // Sends the vertices and the glyphs rasterized while building.
    void Upload();
    const std::vector<Run>& runs() const { return _runs; }
    const std::vector<BillboardVertex>& vertices() const { return _vertices; }
    const render::VertexArray& vertexArray() const { return *_array; }
    const render::Texture& glyphTexture() { return _glyphs.image().GpuTexture(_renderer); }
    render::GlyphAtlas& glyphs() { return _glyphs; }

private:
    void BuildOnce(const DrawList& list, const CameraFrame& frame);
    void AddSprite(const SpriteRenderer& sprite, const InstanceData& instance, const glm::vec3& right, const glm::vec3& up);
    void AddText(const TextLabel& label, const InstanceData& instance, const glm::vec3& right, const glm::vec3& up);
    // Starts a new run unless the current one takes quads of this atlas (null: any).
    void Use(const render::Texture* sprites);
    void Quad(const glm::vec3& origin, const glm::vec3& right, const glm::vec3& up, const glm::vec4& rect,
              const glm::vec4& uv, std::uint32_t color, bool glyph);
    void EnsureIndices(int quads);

    render::RenderDevice& _renderer;
    const art::UiSprites* _sprites;
    render::GlyphAtlas _glyphs;
    std::shared_ptr<render::GpuBuffer> _vertexBuffer;
    std::shared_ptr<render::GpuBuffer> _indexBuffer;
    std::shared_ptr<render::VertexArray> _array;
    int _indexQuads = 0;
    std::vector<std::uint32_t> _indexScratch;
    std::vector<BillboardVertex> _vertices;
    std::vector<Run> _runs;
    // The batch being added and the material and block it draws with.
    std::uint32_t _batch = 0;
    const Material* _material = nullptr;
    const MaterialPropertyBlock* _block = nullptr;
    bool _newRun = true;
    std::set<std::string> _warned;  // sprite names already reported missing
};

} // namespace platform
