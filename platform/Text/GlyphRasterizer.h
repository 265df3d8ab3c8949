#pragma once
// Signed-distance pictures of glyphs, rendered by FreeType on worker threads. FreeType's
// SDF renderer costs milliseconds a glyph, so the glyphs a frame is about to draw are
// asked for together (`Request`) and rendered side by side; `Take` then hands each one
// over in whatever order the caller needs it, waiting only for one still being rendered.
// Every thread opens its own library and faces, so the pictures are exactly those one
// FreeType face would give, whichever thread rendered them.
//   rasterizer.Request(face.id(), face.path(), glyphIndex);  // for each glyph of the frame
//   RasterGlyph g = rasterizer.Take(face.id(), face.path(), glyphIndex);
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
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    static int DefaultWorkers();
    static constexpr int Spread = 8;

    // Starts rendering the glyph in the background unless it is already asked for.
    void Request(std::uint16_t faceId, std::string_view fontPath, std::uint32_t glyphIndex);
    // The glyph's picture (rendered on the calling thread when nobody has started it yet);
    // a glyph with no outline, or one FreeType can't render, has no pixels.
    RasterGlyph Take(std::uint16_t faceId, std::string_view fontPath, std::uint32_t glyphIndex);
    // Glyphs asked for and not taken yet.
    std::size_t pending() const;

    class Context;

private:
    struct Job {
        std::uint16_t faceId = 0;
        std::string path;
        std::uint32_t glyphIndex = 0;
        bool started = false;
        bool done = false;
        RasterGlyph result;
    };

    void StartWorkers();
    void WorkerLoop();

    const int _pixelSize;
    const int _workerCount;
    const bool _pictures;
    mutable std::mutex _mutex;
    std::condition_variable _queued;
    std::condition_variable _finished;
    std::unordered_map<std::uint64_t, Job> _jobs;
    std::deque<std::uint64_t> _queue;
    std::vector<std::thread> _workers;
    bool _stopping = false;
    std::unique_ptr<Context> _callerContext;
};

} // namespace platform::text
