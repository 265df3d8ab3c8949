/*
 * Finds the smallest circle around a set of points and the place where two segments meet. The
 * circle grows point by point: a point outside the current circle must lie on the rim of the next
 * one, so MakeCircle hands it down as a fixed rim point, and MakeCircleOnePoint fixes a second one
 * the same way. A negative radius means "no circle" throughout.
 */
#include "Helpers/Geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Random/Random.h"

namespace Helpers {

const Circle Circle::INVALID{glm::vec2(0, 0), -1};

bool Circle::Contains(glm::vec2 p) const {
    float distance = glm::distance(Center, p);
    // A negative radius contains nothing, since a distance is at least 0.
    return static_cast<double>(distance) <= static_cast<double>(Radius) * MULTIPLICATIVE_EPSILON;
}

Circle SmallestEnclosingCircle::MakeCircle(const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> shuffled = points;
    platform::Random random;
    // Shuffling keeps the expected work linear whatever order the points come in. Lists of zero or
    // one point skip the loop, because the test fails before i is used.
    for (size_t i = shuffled.size(); i-- > 1;) {
        auto j = static_cast<size_t>(random.Range(int64_t{0}, static_cast<int64_t>(i) + 1));
        std::swap(shuffled[i], shuffled[j]);
    }
    Circle c = Circle::INVALID;
    for (size_t i = 0; i < shuffled.size(); ++i) {
        glm::vec2 p = shuffled[i];
        // Only the first i + 1 points are passed: the later ones have not been looked at yet and
        // get their own test here.
        if (c.Radius < 0 || !c.Contains(p)) c = MakeCircleOnePoint(shuffled, i + 1, p);
    }
    return c;
}

Circle SmallestEnclosingCircle::MakeCircleOnePoint(const std::vector<glm::vec2>& points, size_t count, glm::vec2 p) {
    Circle c(p, 0);
    for (size_t i = 0; i < count; ++i) {
        glm::vec2 q = points[i];
        // Radius 0 means that only p, or copies of it, have been seen, so the first different
        // point spans a diameter with p.
        if (!c.Contains(q)) c = c.Radius == 0 ? MakeDiameter(p, q) : MakeCircleTwoPoints(points, i + 1, p, q);
    }
    return c;
}

Circle SmallestEnclosingCircle::MakeCircleTwoPoints(const std::vector<glm::vec2>& points, size_t count, glm::vec2 p,
                                                    glm::vec2 q) {
    // The circle on the diameter pq wins if no point falls outside it. Otherwise each outside
    // point r gives a circle through p, q and r, sorted by the side of pq on which r lies.
    Circle circ = MakeDiameter(p, q);
    Circle left = Circle::INVALID, right = Circle::INVALID;
    glm::vec2 pq = q - p;
    for (size_t i = 0; i < count; ++i) {
        glm::vec2 r = points[i];
        if (circ.Contains(r)) continue;
        float side = Cross(pq, r - p);
        Circle c = MakeCircumcircle(p, q, r);
        if (c.Radius < 0) continue;
        // The centre farthest out on its side belongs to the circle that covers the other points
        // of that side. With p (0,0), q (2,0) and r (1,3), side is 6, so r is on the left.
        if (side > 0 && (left.Radius < 0 || Cross(pq, c.Center - p) > Cross(pq, left.Center - p))) left = c;
        else if (side < 0 && (right.Radius < 0 || Cross(pq, c.Center - p) < Cross(pq, right.Center - p))) right = c;
    }
    if (left.Radius < 0 && right.Radius < 0) return circ;
    if (left.Radius < 0) return right;
    if (right.Radius < 0) return left;
    return left.Radius <= right.Radius ? left : right;
}

Circle SmallestEnclosingCircle::MakeDiameter(glm::vec2 a, glm::vec2 b) {
    glm::vec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    return Circle(c, std::max(glm::distance(c, a), glm::distance(c, b)));
}

Circle SmallestEnclosingCircle::MakeCircumcircle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Working relative to the middle of the bounding box keeps the squared terms small, which
    // saves float precision for points far from the origin.
    float ox = (std::min({a.x, b.x, c.x}) + std::max({a.x, b.x, c.x})) * 0.5f;
    float oy = (std::min({a.y, b.y, c.y}) + std::max({a.y, b.y, c.y})) * 0.5f;
    float ax = a.x - ox, ay = a.y - oy, bx = b.x - ox, by = b.y - oy, cx = c.x - ox, cy = c.y - oy;
    float d = (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by)) * 2;
    if (d == 0) return Circle::INVALID;
    float x = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d;
    float y = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d;
    glm::vec2 p(ox + x, oy + y);
    // The largest of the three distances, so that rounding does not leave a corner outside.
    return Circle(p, std::max({glm::distance(p, a), glm::distance(p, b), glm::distance(p, c)}));
}

bool Intersection2d::Approximately(float a, float b, float tolerance) { return tolerance >= std::fabs(a - b); }

bool Intersection2d::IntersectLineSegments2D(glm::vec2 p1start, glm::vec2 p1end, glm::vec2 p2start, glm::vec2 p2end,
                                             glm::vec2& intersection) {
    glm::vec2 r = p1end - p1start, s = p2end - p2start, w = p2start - p1start;
    float rxs = CrossProduct2D(r, s), wxr = CrossProduct2D(w, r);
    intersection = glm::vec2(0, 0);
    // Not parallel: solves p1start + r*t = p2start + s*u, and both must lie in 0..1. For
    // (0,0)-(4,0) and (1,-1)-(1,3), rxs is 16 and u and t are both 0.25, giving (1,0).
    if (std::fabs(rxs) > 0.00001f) {
        float u = wxr / rxs;
        if (u > 1 || u < 0) return false;
        float t = CrossProduct2D(w, s) / rxs;
        if (t < 0 || t > 1) return false;
        intersection = p1start + r * t;
        return true;
    }
    if (std::fabs(wxr) > 0.00001f) return false;
    float rr = glm::dot(r, r);
    if (rr == 0) return false;  // a point segment has no direction to measure along
    // Collinear: t0 and t1 place the second segment's ends along the first. (0,0)-(4,0) with
    // (6,0)-(2,0) gives 1.5 and 0.5, swapped and clipped to 0.5..1, so the middle is (3,0).
    float t0 = glm::dot(w, r) / rr;
    float t1 = t0 + glm::dot(s, r) / rr;
    if (glm::dot(s, r) < 0) Swap(t0, t1);
    if (t0 > 1 || t1 < 0) return false;
    float a = std::max(t0, 0.0f), b = std::min(t1, 1.0f);
    intersection = p1start + r * (a + (b - a) * 0.5f);
    return true;
}

} // namespace Helpers
