#pragma once
// The interface's sprites as drawing descriptions (assets/Ui/Sprites.json), drawn with
// Cairo. A description is a list of shapes on a canvas of `size` pixels (y down, as
// in drawing tools), each filled and/or stroked with a colour of the palette:
//
//   "Button_Green": { "size": [128, 128], "border": [48, 48, 48, 48], "draw": [
//       {"rect": [0, 8, 128, 120], "radius": 28, "fill": "green_lip"},
//       {"rect": [0, 0, 128, 112], "radius": 28, "fill": "green"} ] }
//
// Shapes: rect [x, y, w, h] (+ radius), circle [cx, cy, r], ellipse [cx, cy, rx, ry],
// poly [x1, y1, ...] (closed), line [x1, y1, ...] (open), path "M x y L x y C ... Q ... Z",
// text "x2" (+ at [cx, cy], size: DejaVu Sans Bold, centred), group [shapes] (+ clip
// [x, y, w, h]), use "template" (+ its parameters). Each may carry at [dx, dy], scale,
// rotate (degrees, about the canvas centre). Paint: fill, stroke (+ width, default 8).
// Colours: a palette name, "#RRGGBB[AA]", "$param", with "+20%" lighter, "-20%"
// darker, "@60%" alpha ("green+10%", "ink@50%").
// Families: a sprite named with "{n}" / "{nn}" and "each": [[...], ...] with "params"
// names gives one sprite per row (n from 1), e.g. "Resource_{nn}".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::art {

// Premultiplied RGBA, rows top down.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t* At(int x, int y) {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
};

struct SpriteEntry {
    std::string name;
    std::string atlas;  // the atlas it is packed into
    int width = 128;
    int height = 128;
    // Nine-slice borders in pixels: left, bottom, right, top (0: not sliced).
    int border[4] = {0, 0, 0, 0};
    nlohmann::json draw;  // the shapes, parameters already filled in
};

class SpriteBook {
public:
    // Reads a description document; raises platform::JsonException naming the sprite
    // and what is wrong.
    static SpriteBook Parse(const std::string& text);
    // The shipped description ("Ui/Sprites" below the asset roots).
    static SpriteBook LoadShipped();
    // Its text, read on the calling thread (the asset roots are not for other threads).
    static std::string ShippedText();

    const std::vector<SpriteEntry>& sprites() const { return _sprites; }
    const SpriteEntry* Find(const std::string& name) const;
    // Draws one sprite; raises platform::JsonException for a shape it can't draw. Sprites
    // may be drawn from several threads at once once `PrepareFonts` ran.
    Bitmap Draw(const SpriteEntry& sprite) const;
    // Opens the font text shapes use; call it on the thread that loads fonts before
    // drawing on others.
    static void PrepareFonts();
    // A palette colour as RGBA 0..1 (for tests and the sheet).
    bool Colour(const std::string& expression, float rgba[4]) const;

private:
    std::map<std::string, std::uint32_t> _palette;  // RRGGBBAA
    std::map<std::string, nlohmann::json> _templates;
    std::vector<SpriteEntry> _sprites;
    std::map<std::string, std::size_t> _index;

    friend struct Painter;
};

} // namespace platform::art
