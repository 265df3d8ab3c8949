/*
 * Packs small pictures into one pixel buffer and keeps a GPU texture in step with it.
 * AtlasImage::Insert gets a place from its packer, doubling the image while nothing fits, then
 * copies the pixels with a repeated edge and widens a band of changed rows. GpuTexture later
 * uploads either the whole image or just that band, and clears the pending state. Two packing
 * methods are here: shelves, which can grow, and a skyline, which TightestFit uses to choose a
 * size for a known set of pictures.
 */
#include "Render/AtlasImage.h"

#include <algorithm>
#include <cstring>

#include "Base/Exceptions.h"

namespace platform::render {

std::optional<IntRect> ShelfPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > _width || h > _height) return std::nullopt;
    // The lowest shelf that is tall enough without wasting more than a third of itself.
    Shelf* best = nullptr;
    // A picture 10 high may use a shelf 15 high (30 <= 30) but not one 16 high (32 > 30). Low
    // pictures thus do not use up tall shelves.
    for (auto& s : _shelves)
        if (s.height >= h && s.height * 2 <= h * 3 && s.used + w <= _width && (!best || s.height < best->height))
            best = &s;
    if (!best) {
        // Shelves are stacked without gaps, so the end of the last one is the first free row.
        int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
        if (top + h > _height) return std::nullopt;
        _shelves.push_back({top, h, 0});
        best = &_shelves.back();
    }
    IntRect r{best->used, best->y, w, h};
    best->used += w;
    return r;
}

// Doubles the shorter side, or the width when both are equal: 256x256 becomes 512x256, then
// 512x512. Places already given stay valid, since shelves keep their positions and only gain room.
void ShelfPacker::Grow() {
    if (_width <= _height) _width *= 2;
    else _height *= 2;
}

// The skyline is a list of segments from left to right that cover the full width without gaps; the
// y of each is the first free row above it. Insert relies on this.
SkylinePacker::SkylinePacker(int width, int height) : _width(width), _height(height) {
    if (width > 0) _skyline.push_back({0, 0, width});
}

std::optional<IntRect> SkylinePacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > _width || h > _height) return std::nullopt;
    std::size_t best = _skyline.size();
    int bestY = 0;
    // Only the left ends of segments are tried as positions. They ascend, so the first one that
    // overruns the width ends the search.
    for (std::size_t i = 0; i < _skyline.size() && _skyline[i].x + w <= _width; ++i) {
        // The picture rests on the highest segment below its width.
        int y = 0;
        for (std::size_t j = i; j < _skyline.size() && _skyline[j].x < _skyline[i].x + w; ++j) y = std::max(y, _skyline[j].y);
        if (y + h > _height) continue;
        // The strict comparison keeps the leftmost of equally low places.
        if (best == _skyline.size() || y < bestY) {
            best = i;
            bestY = y;
        }
    }
    if (best == _skyline.size()) return std::nullopt;
    const int x = _skyline[best].x, right = x + w;
    // The segments under the picture give way to its top; one reaching past it keeps its rest.
    std::size_t end = best;
    while (end < _skyline.size() && _skyline[end].x + _skyline[end].width <= right) ++end;
    // On an empty skyline 10 wide, a 4x3 picture trims the segment {0, 0, 10} to {4, 0, 6}, and
    // {0, 3, 4} is then inserted before it.
    if (end < _skyline.size() && _skyline[end].x < right) {
        _skyline[end].width -= right - _skyline[end].x;
        _skyline[end].x = right;
    }
    _skyline.erase(_skyline.begin() + static_cast<std::ptrdiff_t>(best), _skyline.begin() + static_cast<std::ptrdiff_t>(end));
    _skyline.insert(_skyline.begin() + static_cast<std::ptrdiff_t>(best), Segment{x, bestY + h, w});
    // Neighbours at one height are one segment.
    for (std::size_t i = best > 0 ? best - 1 : 0; i + 1 < _skyline.size() && i <= best + 1;) {
        // After a merge i stays put, so the widened segment is compared with its next neighbour
        // too. The loop starts one before the new segment because that neighbour may have the same
        // height.
        if (_skyline[i].y == _skyline[i + 1].y) {
            _skyline[i].width += _skyline[i + 1].width;
            _skyline.erase(_skyline.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            ++i;
        }
    }
    _usedHeight = std::max(_usedHeight, bestY + h);
    return IntRect{x, bestY, w, h};
}

// Tries each power-of-two width up to maxSize with the sizes in the given order, and takes the
// height really used, which need not be a power of two. For two 4x4 pictures and maxSize 8, 4x8
// and 8x4 tie on area and longer side, so the first, 4x8, wins. The result is empty when no width
// holds them all.
std::optional<std::pair<int, int>> SkylinePacker::TightestFit(const std::vector<std::pair<int, int>>& sizes, int maxSize) {
    int widest = 1;
    for (const auto& s : sizes) widest = std::max(widest, s.first);
    std::optional<std::pair<int, int>> best;
    for (int width = 1; width <= maxSize; width *= 2) {
        if (width < widest) continue;
        SkylinePacker packer(width, maxSize);
        bool fits = std::all_of(sizes.begin(), sizes.end(), [&](const auto& s) { return packer.Insert(s.first, s.second).has_value(); });
        if (!fits) continue;
        const int height = std::max(packer.usedHeight(), 1);
        // Widened before multiplying, so that large sizes do not overflow int.
        const auto area = static_cast<long long>(width) * height;
        if (!best || area < static_cast<long long>(best->first) * best->second ||
            (area == static_cast<long long>(best->first) * best->second && std::max(width, height) < std::max(best->first, best->second)))
            best = std::pair{width, height};
    }
    return best;
}

AtlasImage::AtlasImage(TextureFormat format, int width, int height, int maxSize, TextureFilter filter)
    : _format(format), _filter(filter), _maxSize(maxSize), _packer(width, height),
      _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (format == TextureFormat::R8 ? 1u : 4u), 0) {
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
        throw ArgumentException("atlas size out of range");
}

AtlasImage::AtlasImage(TextureFormat format, int width, int height, std::vector<std::uint8_t> pixels, int maxSize,
                       TextureFilter filter)
    : _format(format), _filter(filter), _maxSize(maxSize), _packer(width, height), _pixels(std::move(pixels)) {
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
        throw ArgumentException("atlas size out of range");
    // Growing and uploading index this buffer by width and height, so a shorter one would be read
    // past its end.
    if (_pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(bytesPerPixel()))
        throw ArgumentException("atlas pixels do not match its size");
    _packer.Fill();
}

// Old pixels keep their coordinates, so rects already returned stay right, but texture coordinates
// divided by the old size do not.
void AtlasImage::GrowImage() {
    const int oldW = width(), oldH = height();
    _packer.Grow();
    const auto bpp = static_cast<std::size_t>(bytesPerPixel());
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * bpp, 0);
    // The row length may have changed, so rows are copied one by one; a single block copy would
    // shear the picture.
    for (int y = 0; y < oldH; ++y)
        std::memcpy(grown.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) * bpp,
                    _pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(oldW) * bpp,
                    static_cast<std::size_t>(oldW) * bpp);
    _pixels = std::move(grown);
    _reallocate = true;
    ++_growths;
}

// The packer reserves the picture plus padding on all four sides, but the returned rect leaves the
// padding out. A 10x6 picture with padding 2 takes 14x10, and placed at (0, 0) it returns (2, 2,
// 10, 6).
std::optional<IntRect> AtlasImage::Insert(int w, int h, const std::uint8_t* pixels, int padding) {
    const int pw = w + 2 * padding, ph = h + 2 * padding;
    std::optional<IntRect> place;
    while (!(place = _packer.Insert(pw, ph))) {
        // Tests the side that growing would double. At a limit of 1024, 1024x512 can still grow
        // but 1024x1024 cannot. Growth from earlier rounds stays even if the insert then fails.
        if ((width() <= height() ? width() : height()) * 2 > _maxSize) return std::nullopt;
        GrowImage();
    }
    CopyPadded(_pixels.data(), width(), bytesPerPixel(), place->x, place->y, w, h, pixels, padding);
    // A top not above the bottom means that no rows are pending, so the band starts afresh instead
    // of stretching from row 0.
    if (_dirtyTop <= _dirtyBottom) {
        _dirtyBottom = place->y;
        _dirtyTop = place->y + ph;
    } else {
        _dirtyBottom = std::min(_dirtyBottom, place->y);
        _dirtyTop = std::max(_dirtyTop, place->y + ph);
    }
    return IntRect{place->x + padding, place->y + padding, w, h};
}

void AtlasImage::CopyPadded(std::uint8_t* image, int imageWidth, int bytesPerPixel, int placeX, int placeY, int w,
                            int h, const std::uint8_t* pixels, int padding) {
    const auto bpp = static_cast<std::size_t>(bytesPerPixel);
    const auto stride = static_cast<std::size_t>(imageWidth) * bpp;
    const auto row = static_cast<std::size_t>(w) * bpp;
    // The picture's top row lands on the rect's top row; the padding repeats the edge.
    for (int y = -padding; y < h + padding; ++y) {
        // Rows in the padding read the first or last source row, so filtering at the border blends
        // with the picture's own edge and not a neighbour.
        const int srcY = std::clamp(y, 0, h - 1);
        // Flips the rows. With h = 4, padding 1 and placeY 0, source row 0 goes to row 4 and row 3
        // to row 1; rows 5 and 0 are padding.
        const int dstY = placeY + padding + (h - 1 - y);
        std::uint8_t* dst = image + static_cast<std::size_t>(dstY) * stride + static_cast<std::size_t>(placeX) * bpp;
        const std::uint8_t* src = pixels + static_cast<std::size_t>(srcY) * row;
        for (int x = 0; x < padding; ++x) {
            std::memcpy(dst + static_cast<std::size_t>(x) * bpp, src, bpp);
            std::memcpy(dst + static_cast<std::size_t>(padding + w + x) * bpp, src + row - bpp, bpp);
        }
        std::memcpy(dst + static_cast<std::size_t>(padding) * bpp, src, row);
    }
}

const Texture& AtlasImage::GpuTexture(RenderDevice& renderer) {
    // A texture of a renderer that is gone (or another one) is made again.
    if (!_texture || _texture->owner() != &renderer) {
        // Creation sends the whole buffer, as does the reallocation below, so neither needs the
        // pending band.
        TextureDesc desc{width(), height(), _format, _filter};
        _texture = renderer.CreateTexture(desc, _pixels.data());
    } else if (_reallocate) {
        renderer.ReallocateTexture(*_texture, width(), height(), _pixels.data());
    } else if (_dirtyTop > _dirtyBottom) {
        // The band spans the full width, so its rows lie together in the buffer and go up without
        // repacking.
        const auto stride = static_cast<std::size_t>(width()) * static_cast<std::size_t>(bytesPerPixel());
        renderer.UpdateTexture(*_texture, {0, _dirtyBottom, width(), _dirtyTop - _dirtyBottom},
                               _pixels.data() + static_cast<std::size_t>(_dirtyBottom) * stride);
    }
    // Cleared after every path, since the texture now matches the buffer; the next call uploads
    // nothing unless an insert or growth comes between.
    _reallocate = false;
    _dirtyBottom = _dirtyTop = 0;
    return *_texture;
}

} // namespace platform::render
