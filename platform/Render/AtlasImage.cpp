#include "Render/AtlasImage.h"

#include <algorithm>
#include <cstring>

#include "Base/Exceptions.h"

namespace platform::render {

std::optional<IntRect> ShelfPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > _width || h > _height) return std::nullopt;
    // The lowest shelf that is tall enough without wasting more than a third of itself.
    Shelf* best = nullptr;
    for (auto& s : _shelves)
        if (s.height >= h && s.height * 2 <= h * 3 && s.used + w <= _width && (!best || s.height < best->height))
            best = &s;
    if (!best) {
        int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
        if (top + h > _height) return std::nullopt;
        _shelves.push_back({top, h, 0});
        best = &_shelves.back();
    }
    IntRect r{best->used, best->y, w, h};
    best->used += w;
    return r;
}

void ShelfPacker::Grow() {
    if (_width <= _height) _width *= 2;
    else _height *= 2;
}

std::optional<std::pair<int, int>> ShelfPacker::SmallestFit(const std::vector<std::pair<int, int>>& sizes, int width,
                                                             int height, int maxSize) {
    ShelfPacker packer(width, height);
    for (;;) {
        packer.Clear();
        bool fits = std::all_of(sizes.begin(), sizes.end(), [&](const auto& s) { return packer.Insert(s.first, s.second).has_value(); });
        if (fits) return std::pair{packer.width(), packer.height()};
        if (std::min(packer.width(), packer.height()) * 2 > maxSize) return std::nullopt;
        packer.Grow();
    }
}

AtlasImage::AtlasImage(TextureFormat format, int width, int height, int maxSize, TextureFilter filter)
    : _format(format), _filter(filter), _maxSize(maxSize), _packer(width, height),
      _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (format == TextureFormat::R8 ? 1u : 4u), 0) {
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
        throw ArgumentException("atlas size out of range");
}

void AtlasImage::GrowImage() {
    const int oldW = width(), oldH = height();
    _packer.Grow();
    const auto bpp = static_cast<std::size_t>(bytesPerPixel());
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * bpp, 0);
    for (int y = 0; y < oldH; ++y)
        std::memcpy(grown.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) * bpp,
                    _pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(oldW) * bpp,
                    static_cast<std::size_t>(oldW) * bpp);
    _pixels = std::move(grown);
    _reallocate = true;
    ++_growths;
}

std::optional<IntRect> AtlasImage::Insert(int w, int h, const std::uint8_t* pixels, int padding) {
    const int pw = w + 2 * padding, ph = h + 2 * padding;
    std::optional<IntRect> place;
    while (!(place = _packer.Insert(pw, ph))) {
        if ((width() <= height() ? width() : height()) * 2 > _maxSize) return std::nullopt;
        GrowImage();
    }
    const auto bpp = static_cast<std::size_t>(bytesPerPixel());
    const auto stride = static_cast<std::size_t>(width()) * bpp;
    // Atlas rows run bottom up; the picture's top row lands on the rect's top row.
    for (int y = -padding; y < h + padding; ++y) {
        int srcY = std::clamp(y, 0, h - 1);
        int dstY = place->y + padding + (h - 1 - y);
        std::uint8_t* dst = _pixels.data() + static_cast<std::size_t>(dstY) * stride;
        const std::uint8_t* src = pixels + static_cast<std::size_t>(srcY) * static_cast<std::size_t>(w) * bpp;
        for (int x = -padding; x < w + padding; ++x) {
            int srcX = std::clamp(x, 0, w - 1);
            std::memcpy(dst + static_cast<std::size_t>(place->x + padding + x) * bpp,
                        src + static_cast<std::size_t>(srcX) * bpp, bpp);
        }
    }
    if (_dirtyTop <= _dirtyBottom) {
        _dirtyBottom = place->y;
        _dirtyTop = place->y + ph;
    } else {
        _dirtyBottom = std::min(_dirtyBottom, place->y);
        _dirtyTop = std::max(_dirtyTop, place->y + ph);
    }
    return IntRect{place->x + padding, place->y + padding, w, h};
}

const Texture& AtlasImage::GpuTexture(Renderer& renderer) {
    // A texture of a renderer that is gone (or another one) is made again.
    if (!_texture || _texture->owner() != &renderer) {
        TextureDesc desc{width(), height(), _format, _filter};
        _texture = renderer.CreateTexture(desc, _pixels.data());
    } else if (_reallocate) {
        renderer.ReallocateTexture(*_texture, width(), height(), _pixels.data());
    } else if (_dirtyTop > _dirtyBottom) {
        const auto stride = static_cast<std::size_t>(width()) * static_cast<std::size_t>(bytesPerPixel());
        renderer.UpdateTexture(*_texture, {0, _dirtyBottom, width(), _dirtyTop - _dirtyBottom},
                               _pixels.data() + static_cast<std::size_t>(_dirtyBottom) * stride);
    }
    _reallocate = false;
    _dirtyBottom = _dirtyTop = 0;
    return *_texture;
}

} // namespace platform::render
