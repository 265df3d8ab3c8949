#pragma once
// A texture atlas: a CPU image that pictures are packed into (shelves, first fit),
// grown on demand (the width or the height doubles; what is packed stays where it
// is), and sent to the GPU lazily: only the rows changed since the last upload,
// or the whole image after a growth. Rows are bottom up, as GL reads them.
//   AtlasImage atlas(render::TextureFormat::R8, 256, 256, 4096);
//   std::optional<IntRect> at = atlas.Insert(w, h, pixels, 1);  // rows top down, 1 px padding
//   const render::Texture& texture = atlas.GpuTexture(renderer);  // uploads what changed
// A page whose pictures are all known beforehand is packed by SkylinePacker at the size
// TightestFit gives, drawn with CopyPadded, and handed over whole:
//   AtlasImage page(render::TextureFormat::RGBA8, width, height, std::move(pixels), 4096);
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Render/RenderDevice.h"

namespace platform::render {

class ShelfPacker {
public:
    ShelfPacker(int width, int height) : _width(width), _height(height) {}
    int width() const { return _width; }
    int height() const { return _height; }
    // A free place of w x h, or nullopt when none is left at this size.
    std::optional<IntRect> Insert(int w, int h);
    // Doubles the narrower side (the width on a tie); placements stay valid.
    void Grow();
    void Clear() { _shelves.clear(); }
    // Takes the whole area: what is inserted next goes where a growth makes room.
    void Fill() { _shelves.assign(1, Shelf{0, _height, _width}); }

private:
    struct Shelf {
        int y, height, used;
    };
    int _width, _height;
    std::vector<Shelf> _shelves;
};

// Bottom-left packing on the skyline of what is placed: each picture goes where its
// top ends lowest (the leftmost of equals), so short pictures fill the unused end of a
// taller row. Deterministic: the same sizes in the same order give the same places.
class SkylinePacker {
public:
    SkylinePacker(int width, int height);
    int width() const { return _width; }
    int height() const { return _height; }
    // The highest row any placement reaches.
    int usedHeight() const { return _usedHeight; }
    std::optional<IntRect> Insert(int w, int h);
    // The smallest area (then the squarer) holding every w x h of `sizes` packed in that
    // order: a power-of-two width up to maxSize, the height exactly what they use (at
    // most maxSize); nullopt when no width holds them.
    static std::optional<std::pair<int, int>> TightestFit(const std::vector<std::pair<int, int>>& sizes, int maxSize);

private:
    struct Segment {
        int x, y, width;
    };
    int _width, _height;
    int _usedHeight = 0;
    std::vector<Segment> _skyline;
};

class AtlasImage {
public:
    AtlasImage(TextureFormat format, int width, int height, int maxSize, TextureFilter filter = TextureFilter::Linear);
    // An image already drawn (width x height, rows bottom up): its area counts as used.
    AtlasImage(TextureFormat format, int width, int height, std::vector<std::uint8_t> pixels, int maxSize,
               TextureFilter filter = TextureFilter::Linear);

    int width() const { return _packer.width(); }
    int height() const { return _packer.height(); }
    int bytesPerPixel() const { return _format == TextureFormat::R8 ? 1 : 4; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // Number of times the image grew.
    int growths() const { return _growths; }

    // Packs a w x h picture (rows top down, bytesPerPixel each) with `padding` pixels
    // around it filled with its own edge (so filtering never reads a neighbour); grows
    // up to maxSize when needed. The rect (bottom-up rows) excludes the padding;
    // nullopt when even the largest atlas is full.
    std::optional<IntRect> Insert(int w, int h, const std::uint8_t* pixels, int padding);
    // Writes a w x h picture (rows top down) with its padding into an image of
    // imageWidth pixels (rows bottom up) with the padded rect's bottom-left corner at
    // (placeX, placeY).
    // Separate places may be written from separate threads.
    static void CopyPadded(std::uint8_t* image, int imageWidth, int bytesPerPixel, int placeX, int placeY, int w,
                           int h, const std::uint8_t* pixels, int padding);
    // The GPU copy, made or brought up to date for this renderer.
    const render::Texture& GpuTexture(RenderDevice& renderer);
    // The GPU copy as last made (null before the first GpuTexture); another renderer
    // taking the atlas over replaces it.
    const render::Texture* currentTexture() const { return _texture.get(); }
    // Whether an upload is waiting.
    bool dirty() const { return _dirtyTop > _dirtyBottom || _reallocate; }

private:
    void GrowImage();

    TextureFormat _format;
    TextureFilter _filter;
    int _maxSize;
    ShelfPacker _packer;
    std::vector<std::uint8_t> _pixels;
    int _growths = 0;
    std::shared_ptr<render::Texture> _texture;
    bool _reallocate = true;
    int _dirtyBottom = 0;  // rows [bottom, top) changed since the upload
    int _dirtyTop = 0;
};

} // namespace platform::render
