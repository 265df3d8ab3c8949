#pragma once
// Normalised (0..1) positions of a scroll view that centre or reveal an element.
// Content that does not overflow its viewport (an empty list among them) has no
// scroll range: positions are then the rest position instead of a division by zero.
#include <utility>

namespace Helpers {

struct ScrollMetrics {
    float ViewportWidth = 0;   // w
    float ViewportHeight = 0;  // h
    float ContentWidth = 0;    // W
    float ContentHeight = 0;   // H
    float HorizontalNormalizedPosition = 0;  // p
};

class ScrollViewExtensions {
public:
    static float PositionOfCenterHorizontally(const ScrollMetrics& s, float localPos, float offset = 0);
    static float PositionOfCenterVertically(const ScrollMetrics& s, float localPos);
    static float PositionOfVisibilityHorizontally(const ScrollMetrics& s, float elementPos, float elementWidth);
    static float PositionToLeftOrRight(const ScrollMetrics& s, float elementPos, float elementWidth, float zapas, bool& left);
    static bool IsVisibleFromTheRight(const ScrollMetrics& s, float elementPos, float elementWidth);
    static bool IsFullyVisible(const ScrollMetrics& s, float elementPos, float elementWidth);
    static std::pair<float, float> CalculateVisibleRangeForElement(const ScrollMetrics& s, float elementPos, float elementHeight);
    static float PositionOfRowVertically(int totalCount, int constraintCount, int itemIndex);
};

} // namespace Helpers
