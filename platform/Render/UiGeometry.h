#pragma once
// The quads of one interface graphic, in its local space, moved to the screen by its
// matrix: a simple sprite, a nine-sliced one (the borders keep their size; a rectangle
// smaller than its borders shrinks them evenly) and a filled one (horizontal,
// vertical or radial, from an origin, by an amount 0..1).
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Render/UiBatcher.h"

namespace platform::render {

struct UiSpriteFrame {
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
    glm::vec4 border{0.0f};                // pixels: left, bottom, right, top
    glm::vec2 size{1.0f};                  // pixels
};

// A rectangle in local units: lower left corner and size.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

enum class UiFillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct UiQuadStyle {
    std::uint32_t color = 0xFFFFFFFFu;
    std::uint8_t grey = 0;
    UiOutline outline;  // glyphs only
};

class UiGeometry {
public:
    static void Simple(UiBatcher& batcher, const glm::mat4& toScreen, const UiRect& rect, const glm::vec4& uv,
                       const UiQuadStyle& style, UiQuadKind kind = UiQuadKind::Sprite);
    // `unitsPerPixel`: canvas units a sprite pixel takes (1 / pixels-per-unit multiplier).
    static void Sliced(UiBatcher& batcher, const glm::mat4& toScreen, const UiRect& rect, const UiSpriteFrame& sprite,
                       float unitsPerPixel, const UiQuadStyle& style);
    // Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
    // 1 right, 2 top, 3 left; Radial90 0..3 the corners bottom left, top left, top right,
    // bottom right; Radial180 0..3 the edges bottom, left, top, right.
    static void Filled(UiBatcher& batcher, const glm::mat4& toScreen, const UiRect& rect, const UiSpriteFrame& sprite,
                       UiFillMethod method, float amount, int origin, bool clockwise, const UiQuadStyle& style);
};

} // namespace platform::render
