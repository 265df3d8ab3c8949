#include "Text/GlyphRasterizer.h"

#include <algorithm>
#include <system_error>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::text {

// One thread's FreeType library and the faces it opened (a face serves one thread at a time).
class GlyphRasterizer::Context {
public:
    Context(int pixelSize, bool pictures) : _pixelSize(pixelSize), _pictures(pictures) {
        if (FT_Init_FreeType(&_library) != 0) _library = nullptr;
    }
    ~Context() {
        for (auto& [path, face] : _faces)
            if (face) FT_Done_Face(face);
        if (_library) FT_Done_FreeType(_library);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    RasterGlyph Render(const std::string& path, std::uint32_t glyphIndex) {
        RasterGlyph out;
        FT_Face face = Face(path);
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
    FT_Face Face(const std::string& path) {
        auto it = _faces.find(path);
        if (it != _faces.end()) return it->second;
        FT_Face face = nullptr;
        if (!_library || FT_New_Face(_library, path.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(_pixelSize)) != 0) {
            if (face) FT_Done_Face(face);
            face = nullptr;
        }
        _faces.emplace(path, face);
        return face;
    }

    const int _pixelSize;
    const bool _pictures;
    FT_Library _library = nullptr;
    std::unordered_map<std::string, FT_Face> _faces;  // by file: a face id may name another file later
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

std::uint64_t GlyphRasterizer::KeyLocked(std::string_view fontPath, std::uint32_t glyphIndex) {
    // Few font files: their numbers are found by a short search and keys stay integers.
    auto it = std::find(_paths.begin(), _paths.end(), fontPath);
    if (it == _paths.end()) it = _paths.emplace(_paths.end(), fontPath);
    return (static_cast<std::uint64_t>(it - _paths.begin()) << 32) | glyphIndex;
}

void GlyphRasterizer::Request(std::string_view fontPath, std::uint32_t glyphIndex) { Ask(fontPath, glyphIndex, false); }

void GlyphRasterizer::Warm(std::string_view fontPath, std::uint32_t glyphIndex) { Ask(fontPath, glyphIndex, true); }

void GlyphRasterizer::Ask(std::string_view fontPath, std::uint32_t glyphIndex, bool warm) {
    if (_workerCount == 0) return;  // the caller renders everything itself
    {
        std::lock_guard lock(_mutex);
        const std::uint64_t key = KeyLocked(fontPath, glyphIndex);
        if (auto it = _jobs.find(key); it != _jobs.end()) {
            Job& known = it->second;
            if (warm || !known.warm || known.started) return;
            // A frame needs a warmed glyph nobody has started: it goes ahead of the warm-up.
            _warmQueue.erase(std::find(_warmQueue.begin(), _warmQueue.end(), key));
            known.warm = false;
            _queue.push_back(key);
            return;
        }
        Job& job = _jobs[key];
        job.path = &_paths[static_cast<std::size_t>(key >> 32)];
        job.glyphIndex = glyphIndex;
        job.warm = warm;
        (warm ? _warmQueue : _queue).push_back(key);
        StartWorkers();
    }
    _queued.notify_one();
}

RasterGlyph GlyphRasterizer::Take(std::string_view fontPath, std::uint32_t glyphIndex) {
    std::unique_lock lock(_mutex);
    const std::uint64_t key = KeyLocked(fontPath, glyphIndex);
    const std::string& path = _paths[static_cast<std::size_t>(key >> 32)];  // deque: stays put
    auto it = _jobs.find(key);
    if (it != _jobs.end() && it->second.started) {
        // Wait for that one glyph only; another caller may have taken it meanwhile.
        _finished.wait(lock, [&] {
            it = _jobs.find(key);
            return it == _jobs.end() || it->second.done;
        });
        if (it != _jobs.end()) {
            RasterGlyph result = std::move(it->second.result);
            _jobs.erase(it);
            return result;
        }
    } else if (it != _jobs.end()) {
        // Not started by a worker: render it here rather than wait for a turn in the queue.
        std::deque<std::uint64_t>& queue = it->second.warm ? _warmQueue : _queue;
        queue.erase(std::find(queue.begin(), queue.end(), key));
        _jobs.erase(it);
        _finished.notify_all();  // the rendered-everything wait may be over
    }
    lock.unlock();
    std::lock_guard caller(_callerMutex);
    if (!_callerContext) _callerContext = std::make_unique<Context>(_pixelSize, _pictures);
    ++_renderedByCallers;
    return _callerContext->Render(path, glyphIndex);
}

std::size_t GlyphRasterizer::pending() const {
    std::lock_guard lock(_mutex);
    return _jobs.size();
}

void GlyphRasterizer::WaitUntilRendered() const {
    std::unique_lock lock(_mutex);
    // Without workers nothing is queued for long: Take renders what was asked.
    if (_workers.empty()) return;
    _finished.wait(lock, [this] { return _queue.empty() && _warmQueue.empty() && _rendering == 0; });
}

void GlyphRasterizer::WorkerLoop() {
    Context context(_pixelSize, _pictures);
    std::unique_lock lock(_mutex);
    for (;;) {
        _queued.wait(lock, [this] { return _stopping || !_queue.empty() || !_warmQueue.empty(); });
        if (_stopping) return;
        std::deque<std::uint64_t>& queue = _queue.empty() ? _warmQueue : _queue;
        const std::uint64_t key = queue.front();
        queue.pop_front();
        Job& job = _jobs.at(key);
        job.started = true;
        ++_rendering;
        const std::string& path = *job.path;
        const std::uint32_t glyphIndex = job.glyphIndex;
        lock.unlock();
        RasterGlyph result = context.Render(path, glyphIndex);
        lock.lock();
        // The job stays until taken: Take erases it only once it is done.
        Job& finished = _jobs.at(key);
        finished.result = std::move(result);
        finished.done = true;
        --_rendering;
        _finished.notify_all();
    }
}

} // namespace platform::text
