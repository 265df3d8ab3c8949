/*
 * Cuts one graphic into quads in local space, moves their corners through the matrix and hands
 * them to the batcher. Simple, Sliced and the straight fills end in Quad, which drops empty
 * pieces; radial fills build a fan of triangles and call AddQuadUvs themselves, since each corner
 * needs its own uv. Nothing is kept between calls, so the batcher's current state and the order of
 * calls decide how the quads are drawn.
 */
#include "Render/UiGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::render {
namespace {

constexpr float Pi = 3.14159265358979323846f;

// Treats the point as lying at z = 0 and keeps only x and y of the result. The fourth column is
// the translation, and there is no perspective divide.
glm::vec2 Apply(const glm::mat4& m, float x, float y) {
    return {m[0][0] * x + m[1][0] * y + m[3][0], m[0][1] * x + m[1][1] * y + m[3][1]};
}

void Quad(UiBatcher& b, const glm::mat4& m, float x0, float y0, float x1, float y1, const glm::vec4& uv,
          const UiQuadStyle& style, UiQuadKind kind) {
    // The test is made in local space, so a matrix that mirrors the graphic does not make it
    // vanish. Sliced relies on this to skip cells whose border is zero.
    if (x1 <= x0 || y1 <= y0) return;
    b.AddQuad({Apply(m, x0, y0), Apply(m, x1, y0), Apply(m, x1, y1), Apply(m, x0, y1)}, uv, style.color, style.grey, kind,
              style.outline);
}

// Maps a local point to its uv in proportion to its place in the rectangle; a side without length
// yields the starting uv instead of dividing by zero.
glm::vec2 UvAt(const UiRect& r, const glm::vec4& uv, glm::vec2 p) {
    float tx = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
    float ty = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty};
}

// Where the ray from `c` at `angle` leaves the rectangle.
glm::vec2 Boundary(const UiRect& r, glm::vec2 c, float angle) {
    glm::vec2 d{std::cos(angle), std::sin(angle)};
    float t = 1e30f;
    // Sides nearly parallel to the ray are left out. The cosine of Pi / 2 comes out as a tiny
    // negative float, and for a centre on the left edge that side would give a distance of 0 and
    // collapse the point onto the centre.
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    return c + d * std::max(t, 0.0f);
}

} // namespace

void UiGeometry::Simple(UiBatcher& batcher, const glm::mat4& toScreen, const UiRect& rect, const glm::vec4& uv,
                        const UiQuadStyle& style, UiQuadKind kind) {
    Quad(batcher, toScreen, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, uv, style, kind);
}

// Splits the rectangle into three columns and three rows, with corners at border size and the rest
// stretched. With any border set, the sprite's size must not be zero, as it divides the uv range.
void UiGeometry::Sliced(UiBatcher& batcher, const glm::mat4& toScreen, const UiRect& rect, const UiSpriteFrame& sprite,
                        float unitsPerPixel, const UiQuadStyle& style) {
    if (sprite.border == glm::vec4(0.0f)) {
        Simple(batcher, toScreen, rect, sprite.uv, style);
        return;
    }
    // Border sizes in local units; shrunk evenly when they would overlap.
    float l = sprite.border.x * unitsPerPixel, b = sprite.border.y * unitsPerPixel;
    float r = sprite.border.z * unitsPerPixel, t = sprite.border.w * unitsPerPixel;
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and meet,
    // leaving no middle column. The uvs below still use the full borders, so the corner pictures
    // are squeezed, not cropped.
    if (l + r > rect.width && l + r > 0) {
        float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        float k = rect.height / (b + t);
        b *= k;
        t *= k;
    }
    // The uv distance of one sprite pixel: u from 0.25 to 0.5 over 50 pixels is 0.005, so a left
    // border of 10 ends at u = 0.3.
    const float du = (sprite.uv.z - sprite.uv.x) / sprite.size.x, dv = (sprite.uv.w - sprite.uv.y) / sprite.size.y;
    const std::array<float, 4> xs{rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    const std::array<float, 4> ys{rect.y, rect.y + b, rect.y + rect.height - t, rect.y + rect.height};
    const std::array<float, 4> us{sprite.uv.x, sprite.uv.x + sprite.border.x * du, sprite.uv.z - sprite.border.z * du,
                                  sprite.uv.z};
    const std::array<float, 4> vs{sprite.uv.y, sprite.uv.y + sprite.border.y * dv, sprite.uv.w - sprite.border.w * dv,
                                  sprite.uv.w};
    for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t i = 0; i < 3; ++i)
            Quad(batcher, toScreen, xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], vs[j], us[i + 1], vs[j + 1]}, style,
                 UiQuadKind::Sprite);
}

void UiGeometry::Filled(UiBatcher& batcher, const glm::mat4& toScreen, const UiRect& rect, const UiSpriteFrame& sprite,
                        UiFillMethod method, float amount, int origin, bool clockwise, const UiQuadStyle& style) {
    // NaN and infinities count as 0 and draw nothing; clamp alone would let NaN through.
    amount = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.width <= 0 || rect.height <= 0) return;
    const glm::vec4& uv = sprite.uv;
    if (method == UiFillMethod::Horizontal || method == UiFillMethod::Vertical) {
        bool horizontal = method == UiFillMethod::Horizontal;
        UiRect r = rect;
        glm::vec4 u = uv;
        if (horizontal) {
            r.width = rect.width * amount;
            float cut = (uv.z - uv.x) * amount;
            // The rectangle and its uvs are cut together so the picture is revealed, not squeezed.
            // With width 200, amount 0.25 and origin 1, the last 50 units show the last quarter of
            // the sprite. Any other origin fills from the left.
            if (origin == 1) {
                r.x = rect.x + rect.width - r.width;
                u.x = uv.z - cut;
            } else {
                u.z = uv.x + cut;
            }
        } else {
            r.height = rect.height * amount;
            float cut = (uv.w - uv.y) * amount;
            if (origin == 1) {
                r.y = rect.y + rect.height - r.height;
                u.y = uv.w - cut;
            } else {
                u.w = uv.y + cut;
            }
        }
        Simple(batcher, toScreen, r, u, style);
        return;
    }
    // Radial: a fan from the centre, cut at every corner the sweep passes.
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    glm::vec2 c{cx, cy};
    float start = 0.0f, range = 2 * Pi;
    // The remainder of a negative number is negative in C++, so the second step brings it into
    // 0..3 for the tables: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    if (method == UiFillMethod::Radial360) {
        static constexpr float starts[4] = {-Pi / 2, 0.0f, Pi / 2, Pi};  // bottom, right, top, left
        start = starts[origin];
    } else if (method == UiFillMethod::Radial180) {
        // The pivot is the middle of an edge and the start angle runs along that edge. For the
        // bottom one, Pi points left, and a clockwise half turn passes up through the rectangle to
        // the right.
        static constexpr float centres[4][2] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        c = {x0 + rect.width * centres[origin][0], y0 + rect.height * centres[origin][1]};
        static constexpr float starts[4] = {Pi, Pi / 2, 0.0f, -Pi / 2};
        start = starts[origin];
        range = Pi;
    } else {
        // Here the pivot is a corner: from the bottom left one, Pi / 2 points up the left edge and
        // a clockwise quarter turn ends on the bottom edge.
        static constexpr float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        c = {x0 + rect.width * corners[origin][0], y0 + rect.height * corners[origin][1]};
        static constexpr float starts[4] = {Pi / 2, 0.0f, -Pi / 2, Pi};
        start = starts[origin];
        range = Pi / 2;
    }
    const float sign = clockwise ? -1.0f : 1.0f;
    // Radial90 and Radial180 sweep away from their start on the inside of the rectangle.
    const float sweep = range * amount;
    // Room for the start, at most four corners and the end.
    std::array<float, 6> cuts{};
    std::size_t n = 0;
    cuts[n++] = 0.0f;
    const glm::vec2 rc[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    std::array<float, 4> rel{};
    std::size_t nr = 0;
    for (const glm::vec2& k : rc) {
        glm::vec2 d = k - c;
        // A corner at the pivot has no direction; this happens with Radial90.
        if (glm::dot(d, d) < 1e-8f) continue;
        // The corner's angle measured along the sweep, then folded into 0..2 Pi. For a clockwise
        // Radial360 from the bottom of a square, the bottom left corner lies at -3/4 Pi and gives
        // Pi / 4.
        float a = (std::atan2(d.y, d.x) - start) * sign;
        a = std::fmod(a, 2 * Pi);
        if (a < 0) a += 2 * Pi;
        // A corner at the very start or end would only add a slice without area.
        if (a > 1e-5f && a < sweep - 1e-5f) rel[nr++] = a;
    }
    // The corners are listed in a fixed order while the sweep may begin anywhere, so they are
    // sorted to make neighbouring cuts bound one slice.
    for (std::size_t i = 1; i < nr; ++i)  // at most four: insertion
        for (std::size_t j = i; j > 0 && rel[j] < rel[j - 1]; --j) std::swap(rel[j], rel[j - 1]);
    for (std::size_t i = 0; i < nr; ++i) cuts[n++] = rel[i];
    cuts[n++] = sweep;
    const glm::vec2 cu = UvAt(rect, uv, c);
    // Between two cuts the outline is one straight edge, so a triangle fills the slice exactly.
    // Repeating the last point turns it into a quad whose second triangle is empty. Half of that
    // clockwise square has cuts at 0, Pi / 4, 3/4 Pi and Pi, which makes three slices.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        glm::vec2 p1 = Boundary(rect, c, start + sign * cuts[i]);
        glm::vec2 p2 = Boundary(rect, c, start + sign * cuts[i + 1]);
        batcher.AddQuadUvs({Apply(toScreen, c.x, c.y), Apply(toScreen, p1.x, p1.y), Apply(toScreen, p2.x, p2.y),
                         Apply(toScreen, p2.x, p2.y)},
                        {cu, UvAt(rect, uv, p1), UvAt(rect, uv, p2), UvAt(rect, uv, p2)}, style.color, style.grey,
                        UiQuadKind::Sprite);
    }
}

} // namespace platform::render
