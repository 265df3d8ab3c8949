#include "Text/GlyphRasterizer.h"

#include <algorithm>
#include <system_error>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::text {
namespace {

std::uint64_t Key(std::uint16_t faceId, std::uint32_t glyphIndex) {
    return (static_cast<std::uint64_t>(faceId) << 32) | glyphIndex;
}

} // namespace

// One thread's FreeType library and the faces it opened (a face serves one thread at a time).
class GlyphRasterizer::Context {
public:
    Context(int pixelSize, bool pictures) : _pixelSize(pixelSize), _pictures(pictures) {
        if (FT_Init_FreeType(&_library) != 0) _library = nullptr;
    }
    ~Context() {
        for (auto& [id, face] : _faces)
            if (face) FT_Done_Face(face);
        if (_library) FT_Done_FreeType(_library);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    RasterGlyph Render(std::uint16_t faceId, const std::string& path, std::uint32_t glyphIndex) {
        RasterGlyph out;
        FT_Face face = Face(faceId, path);
        if (!face) {
            out.fontOpened = false;
            return out;
        }
        if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) != 0 || face->glyph->outline.n_points <= 0 ||
            FT_Render_Glyph(face->glyph, _pictures ? FT_RENDER_MODE_SDF : FT_RENDER_MODE_NORMAL) != 0)
            return out;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        // The distance picture is the coverage bitmap grown by the spread on every side.
        const int pad = _pictures ? 0 : Spread;
        const int w = static_cast<int>(bitmap.width) + 2 * pad, h = static_cast<int>(bitmap.rows) + 2 * pad;
        if (w <= 2 * pad || h <= 2 * pad) return out;
        out.width = w;
        out.height = h;
        out.left = face->glyph->bitmap_left - pad;
        out.top = face->glyph->bitmap_top + pad;
        out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        if (!_pictures) return out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.pixels[static_cast<std::size_t>(y * w + x)] = bitmap.buffer[y * bitmap.pitch + x];
        return out;
    }

private:
    FT_Face Face(std::uint16_t faceId, const std::string& path) {
        auto it = _faces.find(faceId);
        if (it != _faces.end()) return it->second;
        FT_Face face = nullptr;
        if (!_library || FT_New_Face(_library, path.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(_pixelSize)) != 0) {
            if (face) FT_Done_Face(face);
            face = nullptr;
        }
        _faces[faceId] = face;
        return face;
    }

    const int _pixelSize;
    const bool _pictures;
    FT_Library _library = nullptr;
    std::unordered_map<std::uint16_t, FT_Face> _faces;
};

GlyphRasterizer::GlyphRasterizer(int pixelSize, int workers, bool pictures)
    : _pixelSize(pixelSize), _workerCount(pictures ? std::max(workers, 0) : 0), _pictures(pictures) {}

GlyphRasterizer::~GlyphRasterizer() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _queued.notify_all();
    for (std::thread& worker : _workers) worker.join();
}

int GlyphRasterizer::DefaultWorkers() {
    // A few cores are plenty for a frame's new glyphs; the main thread renders too.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 1, 6);
}

void GlyphRasterizer::StartWorkers() {
    if (!_workers.empty() || _workerCount == 0) return;
    try {
        for (int i = 0; i < _workerCount; ++i) _workers.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error&) {
        // No threads: whatever was started serves, the caller renders the rest itself.
    }
}

void GlyphRasterizer::Request(std::uint16_t faceId, std::string_view fontPath, std::uint32_t glyphIndex) {
    if (_workerCount == 0) return;  // the caller renders everything itself
    const std::uint64_t key = Key(faceId, glyphIndex);
    {
        std::lock_guard lock(_mutex);
        if (_jobs.count(key)) return;
        Job& job = _jobs[key];
        job.faceId = faceId;
        job.path = std::string(fontPath);
        job.glyphIndex = glyphIndex;
        _queue.push_back(key);
        StartWorkers();
    }
    _queued.notify_one();
}

RasterGlyph GlyphRasterizer::Take(std::uint16_t faceId, std::string_view fontPath, std::uint32_t glyphIndex) {
    const std::uint64_t key = Key(faceId, glyphIndex);
    std::unique_lock lock(_mutex);
    auto it = _jobs.find(key);
    if (it == _jobs.end() || !it->second.started) {
        // Not started by a worker: render it here rather than wait for a turn in the queue.
        if (it != _jobs.end()) {
            _queue.erase(std::find(_queue.begin(), _queue.end(), key));
            _jobs.erase(it);
        }
        lock.unlock();
        if (!_callerContext) _callerContext = std::make_unique<Context>(_pixelSize, _pictures);
        return _callerContext->Render(faceId, std::string(fontPath), glyphIndex);
    }
    Job& job = it->second;  // a node of the map: it stays put while others come and go
    _finished.wait(lock, [&job] { return job.done; });
    RasterGlyph result = std::move(job.result);
    _jobs.erase(key);
    return result;
}

std::size_t GlyphRasterizer::pending() const {
    std::lock_guard lock(_mutex);
    return _jobs.size();
}

void GlyphRasterizer::WorkerLoop() {
    Context context(_pixelSize, _pictures);
    std::unique_lock lock(_mutex);
    for (;;) {
        _queued.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_stopping) return;
        const std::uint64_t key = _queue.front();
        _queue.pop_front();
        Job& job = _jobs.at(key);
        job.started = true;
        const std::uint16_t faceId = job.faceId;
        const std::string path = job.path;
        const std::uint32_t glyphIndex = job.glyphIndex;
        lock.unlock();
        RasterGlyph result = context.Render(faceId, path, glyphIndex);
        lock.lock();
        // The job stays until taken: Take erases it only once it is done.
        Job& finished = _jobs.at(key);
        finished.result = std::move(result);
        finished.done = true;
        _finished.notify_all();
    }
}

} // namespace platform::text
