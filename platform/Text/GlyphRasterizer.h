#pragma once
// Signed-distance pictures of glyphs, rendered by FreeType on worker threads. FreeType's
// SDF renderer costs milliseconds a glyph, so the glyphs a frame is about to draw are
// asked for together (`Request`) and rendered side by side; `Take` then hands each one
// over in whatever order the caller needs it, waiting only for one still being rendered.
// `Warm` asks for a glyph likely needed later: the workers render it when no frame's
// glyph waits, and a frame asking for it moves it ahead. A glyph is rendered once,
// whoever asks. Every thread opens its own library and faces, so the pictures are
// exactly those one FreeType face would give, whichever thread rendered them.
//   rasterizer.Request(face.path(), glyphIndex);  // for each glyph of the frame
//   RasterGlyph g = rasterizer.Take(face.path(), glyphIndex);
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform::text {

struct RasterGlyph {
    bool fontOpened = true;  // false: the font file does not open (the glyph is empty)
    int width = 0, height = 0;
    int left = 0, top = 0;   // bitmap_left and bitmap_top of the rendered glyph
    std::vector<std::uint8_t> pixels;  // width * height distances, rows from the top
};

class GlyphRasterizer {
public:
    // Glyphs are rendered at `pixelSize` (FreeType's default distance range, `Spread`).
    // Without `pictures` only the sizes and bearings are found (a renderer that draws no
    // pixels needs no more): the picture stays zero and costs no distance rendering.
    GlyphRasterizer(int pixelSize, int workers = DefaultWorkers(), bool pictures = true);
    // Waits for the glyphs being rendered; the ones still queued are dropped.
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    static int DefaultWorkers();
    static constexpr int Spread = 8;

    // Starts rendering the glyph in the background, ahead of warmed ones, unless it is
    // already asked for (a warmed one not started yet moves ahead).
    void Request(std::string_view fontPath, std::uint32_t glyphIndex);
    // Starts rendering the glyph in the background once no requested glyph waits,
    // unless it is already asked for.
    void Warm(std::string_view fontPath, std::uint32_t glyphIndex);
    // The glyph's picture (rendered on the calling thread when nobody has started it yet);
    // a glyph with no outline, or one FreeType can't render, has no pixels.
    RasterGlyph Take(std::string_view fontPath, std::uint32_t glyphIndex);
    // Glyphs asked for and not taken yet.
    std::size_t pending() const;
    // Glyphs `Take` rendered on its calling thread.
    int renderedByCallers() const { return _renderedByCallers.load(); }
    // Blocks until the workers have rendered every glyph asked for so far.
    void WaitUntilRendered() const;

    class Context;

private:
    struct Job {
        const std::string* path = nullptr;  // one of `_paths`
        std::uint32_t glyphIndex = 0;
        bool warm = false;  // queued in `_warmQueue`, not `_queue`
        bool started = false;
        bool done = false;
        RasterGlyph result;
    };

    void Ask(std::string_view fontPath, std::uint32_t glyphIndex, bool warm);
    std::uint64_t KeyLocked(std::string_view fontPath, std::uint32_t glyphIndex);
    void StartWorkers();
    void WorkerLoop();

    const int _pixelSize;
    const int _workerCount;
    const bool _pictures;
    mutable std::mutex _mutex;
    std::condition_variable _queued;
    mutable std::condition_variable _finished;
    std::deque<std::string> _paths;  // font files by their number in a key; never shrinks
    std::unordered_map<std::uint64_t, Job> _jobs;
    std::deque<std::uint64_t> _queue;
    std::deque<std::uint64_t> _warmQueue;
    int _rendering = 0;  // jobs the workers hold
    std::vector<std::thread> _workers;
    bool _stopping = false;
    std::mutex _callerMutex;  // the callers' context serves one thread at a time
    std::unique_ptr<Context> _callerContext;
    std::atomic<int> _renderedByCallers{0};
};

} // namespace platform::text
