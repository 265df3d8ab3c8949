#include "Render/GlyphAtlas.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "App/Application.h"
#include "Base/Exceptions.h"
#include "Log/Log.h"
#include "Text/Font.h"

namespace platform::render {
namespace {

const Logger& L() {
    static const Logger log = Log::ForContext("GlyphAtlas");
    return log;
}

std::uint64_t Key(std::uint16_t faceId, std::uint32_t glyphIndex) {
    return (static_cast<std::uint64_t>(faceId) << 32) | glyphIndex;
}

glm::vec4 UvOf(const IntRect& r, int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return {static_cast<float>(r.x) / w, static_cast<float>(r.y) / h, static_cast<float>(r.x + r.width) / w,
            static_cast<float>(r.y + r.height) / h};
}

// Rendered glyphs by font file, glyph and whether they carry pictures, for the process:
// a new window's atlas places them again without rendering any.
struct KeptGlyphs {
    std::mutex mutex;
    std::unordered_map<std::string, text::RasterGlyph> glyphs;
    int rendered = 0;
};

KeptGlyphs& Kept() {
    static KeptGlyphs kept;
    return kept;
}

std::string KeptKey(std::string_view fontPath, std::uint32_t glyphIndex, bool pictures) {
    std::string key(fontPath);
    key += pictures ? '|' : '#';
    key += std::to_string(glyphIndex);
    return key;
}

const text::RasterGlyph* FindKept(std::string_view fontPath, std::uint32_t glyphIndex, bool pictures) {
    KeptGlyphs& kept = Kept();
    std::lock_guard lock(kept.mutex);
    auto it = kept.glyphs.find(KeptKey(fontPath, glyphIndex, pictures));
    // Entries are never erased, so the node outlives the lock.
    return it == kept.glyphs.end() ? nullptr : &it->second;
}

// The characters the interface's texts are made of (the shipped tables use printable ASCII,
// Cyrillic and a few typographic signs), most needed first: progress counters, the
// letters of the system language's script, the other signs, the other script.
std::u32string WarmCharacters(bool cyrillicFirst) {
    std::u32string progress = U"0123456789%", latin, signs, cyrillic = U"\u00AB\u00BB\u2014";
    for (char32_t c = U' '; c <= U'~'; ++c) {
        if (progress.find(c) != std::u32string::npos) continue;
        const bool letter = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        (letter ? latin : signs) += c;
    }
    for (char32_t c = 0x410; c <= 0x44F; ++c) cyrillic += c;
    cyrillic += U"\u0401\u0451";
    return cyrillicFirst ? progress + cyrillic + signs + latin : progress + latin + signs + cyrillic;
}

// Glyphs one worker renders in about a quarter of a second (a few milliseconds each):
// more would still compete with the loader for the cores.
constexpr int WarmGlyphsPerWorker = 64;

} // namespace

text::GlyphRasterizer& GlyphAtlas::SharedRasterizer() {
    // Destroyed at exit: it waits for the glyphs being rendered and drops the queued ones.
    static text::GlyphRasterizer rasterizer(BaseSize);
    return rasterizer;
}

void GlyphAtlas::WarmUp() {
    static std::once_flag once;
    std::call_once(once, [] {
        const std::string language = Application::systemLanguage();
        const std::u32string characters = WarmCharacters(language == "Russian" || language == "Ukrainian");
        // Bold first: titles, buttons and counters are bold.
        std::vector<const text::FontFace*> faces;
        for (text::FontWeight weight : {text::FontWeight::Bold, text::FontWeight::Regular}) {
            try {
                faces.push_back(&text::Fonts::Get(weight));
            } catch (const Exception&) {
                // Reported where a text is laid out with it.
            }
        }
        text::GlyphRasterizer& rasterizer = SharedRasterizer();
        int budget = WarmGlyphsPerWorker * text::GlyphRasterizer::DefaultWorkers();
        for (char32_t c : characters)
            for (const text::FontFace* face : faces) {
                const std::uint32_t glyph = face->GlyphIndex(c);
                if (glyph == 0 || FindKept(face->path(), glyph, true)) continue;
                if (budget-- <= 0) return;
                rasterizer.Warm(face->path(), glyph);
            }
    });
}

int GlyphAtlas::RenderedInProcess() {
    std::lock_guard lock(Kept().mutex);
    return Kept().rendered;
}

GlyphAtlas::GlyphAtlas(bool pictures)
    : _pictures(pictures),
      _sizesRasterizer(pictures ? nullptr : std::make_unique<text::GlyphRasterizer>(BaseSize, 0, false)),
      _rasterizer(pictures ? SharedRasterizer() : *_sizesRasterizer),
      _image(TextureFormat::R8, 512, 512, 4096),
      _uvWidth(512),
      _uvHeight(512) {
    _glyphs.reserve(512);
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::Has(std::uint16_t faceId, std::uint32_t glyphIndex) const {
    return _glyphs.count(Key(faceId, glyphIndex)) != 0;
}

void GlyphAtlas::Prepare(std::uint16_t faceId, std::string_view fontPath, std::uint32_t glyphIndex) {
    if (!Has(faceId, glyphIndex) && !FindKept(fontPath, glyphIndex, _pictures))
        _rasterizer.Request(fontPath, glyphIndex);
}

const GlyphInfo& GlyphAtlas::Get(std::uint16_t faceId, std::string_view fontPath, std::uint32_t glyphIndex) {
    const std::uint64_t key = Key(faceId, glyphIndex);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) {
        if (_uvWidth != _image.width() || _uvHeight != _image.height()) RefreshUvs();
        return it->second;
    }
    GlyphInfo info;
    ++_rasterized;
    text::RasterGlyph taken;
    const text::RasterGlyph* kept = FindKept(fontPath, glyphIndex, _pictures);
    if (!kept) {
        taken = _rasterizer.Take(fontPath, glyphIndex);
        std::lock_guard lock(Kept().mutex);
        ++Kept().rendered;
        // A font that did not open may open later: only real results are kept.
        if (taken.fontOpened) kept = &Kept().glyphs.emplace(KeptKey(fontPath, glyphIndex, _pictures), std::move(taken)).first->second;
    }
    const text::RasterGlyph& glyph = kept ? *kept : taken;
    if (!glyph.fontOpened && _facesReported.emplace(faceId, true).second)
        L().Error("The font {path} does not open: its glyphs stay empty", std::string(fontPath));
    if (glyph.width > 0 && glyph.height > 0) {
        // Padding of the outside distance (0), so filtering at the edge stays outside.
        if (auto rect = _image.Insert(glyph.width, glyph.height, glyph.pixels.data(), 1)) {
            info.rect = *rect;
            info.offset = {static_cast<float>(glyph.left), static_cast<float>(glyph.top - glyph.height)};
            info.size = {static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
        } else {
            L().Warning("The glyph atlas is full: glyph {glyph} is not drawn", glyphIndex);
        }
    }
    auto& stored = _glyphs.emplace(key, info).first->second;
    if (_uvWidth != _image.width() || _uvHeight != _image.height()) {
        RefreshUvs();
    } else {
        stored.uv = UvOf(stored.rect, _uvWidth, _uvHeight);
    }
    return stored;
}

void GlyphAtlas::RefreshUvs() {
    _uvWidth = _image.width();
    _uvHeight = _image.height();
    for (auto& [key, g] : _glyphs) g.uv = UvOf(g.rect, _uvWidth, _uvHeight);
}

} // namespace platform::render
