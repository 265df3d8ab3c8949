/*
 * Computes normalised scroll positions and visibility from a snapshot of sizes, and leaves
 * applying them to the caller. Horizontal positions grow from 0 at the left edge, while vertical
 * ones start at 0 at the top and go negative downward, with 1 as the top rest position. The scroll
 * range, content minus viewport, is the usual divisor, so those methods test it first.
 */
#include "Helpers/ScrollViewExtensions.h"

#include <algorithm>

namespace Helpers {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float RangeX(const ScrollMetrics& s) { return s.ContentWidth - s.ViewportWidth; }
float RangeY(const ScrollMetrics& s) { return s.ContentHeight - s.ViewportHeight; }
} // namespace

float ScrollViewExtensions::PositionOfCenterHorizontally(const ScrollMetrics& s, float localPos, float offset) {
    float r = RangeX(s);
    if (r <= 0) return 0;
    return Clamp01((localPos - s.ViewportWidth / 2 + offset / 2) / r);
}

float ScrollViewExtensions::PositionOfCenterVertically(const ScrollMetrics& s, float localPos) {
    float r = RangeY(s);
    if (r <= 0) return 1;  // vertical rest position is the top
    // With a viewport of 100 and content of 300, localPos -150 gives (-150 + 50) / 200 + 1 = 0.5,
    // the middle.
    return Clamp01((localPos + s.ViewportHeight / 2) / r + 1);
}

float ScrollViewExtensions::PositionOfVisibilityHorizontally(const ScrollMetrics& s, float elementPos, float elementWidth) {
    float r = RangeX(s);
    if (r <= 0) return 0;
    float half = elementWidth / 2;
    float p = s.HorizontalNormalizedPosition;
    // Scrolls only as far as needed to bring the cut edge into view; an element already inside
    // keeps the current position.
    if (elementPos - half - r * p < 0) return Clamp01((elementPos - half) / r);
    if (elementPos + half - r * p > s.ViewportWidth) return Clamp01((elementPos + half - s.ViewportWidth) / r);
    return p;
}

float ScrollViewExtensions::PositionToLeftOrRight(const ScrollMetrics& s, float elementPos, float elementWidth, float zapas,
                                                  bool& left) {
    float r = RangeX(s);
    float half = elementWidth / 2;
    if (r <= 0) {
        left = true;
        return 0;
    }
    float q = (elementPos - half - zapas) / r;
    // Left alignment is used while it lies short of the end of the range. With viewport 100,
    // content 300, elementPos 280, width 40 and no zapas, q is 1.3, so the right edge is aligned
    // instead, at 1.
    if (q < 1) {
        left = true;
        return std::max(q, 0.0f);
    }
    left = false;
    return Clamp01((elementPos + half - s.ViewportWidth + zapas) / r);
}

bool ScrollViewExtensions::IsVisibleFromTheRight(const ScrollMetrics& s, float elementPos, float elementWidth) {
    return s.ViewportWidth >= elementPos + elementWidth / 2 - s.HorizontalNormalizedPosition * RangeX(s);
}

bool ScrollViewExtensions::IsFullyVisible(const ScrollMetrics& s, float elementPos, float elementWidth) {
    float shift = s.HorizontalNormalizedPosition * RangeX(s);
    float half = elementWidth / 2;
    return s.ViewportWidth >= elementPos + half - shift && elementPos - half - shift >= 0;
}

std::pair<float, float> ScrollViewExtensions::CalculateVisibleRangeForElement(const ScrollMetrics& s, float elementPos,
                                                                              float elementHeight) {
    if (s.ContentHeight <= 0) return {elementPos, elementPos};
    // elementPos is a fraction of the content height here, so both heights are scaled to match.
    float a = (s.ViewportHeight + elementHeight) / (2 * s.ContentHeight);
    return {elementPos - a, elementPos + a};
}

float ScrollViewExtensions::PositionOfRowVertically(int totalCount, int constraintCount, int itemIndex) {
    int columns = std::max(constraintCount, 1);
    int rows = totalCount / columns;
    if (rows <= 0) return 1;
    return 1.0f - static_cast<float>(itemIndex / columns) / static_cast<float>(rows);
}

} // namespace Helpers
