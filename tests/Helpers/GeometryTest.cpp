/*
 * Table tests for plane geometry: the smallest circle around a set of points, the meeting point of
 * two segments, and moves between 3D vectors and the ground plane. Rows carry a name that is
 * printed on failure, and coordinates are compared within 1e-5 because they are floats.
 */
#include <gtest/gtest.h>

#include "Game/Extensions/VectorExtensions.h"
#include "Helpers/Geometry.h"

using namespace Helpers;

TEST(SmallestEnclosingCircle, Cases) {
    struct Case {
        const char* Name;
        std::vector<glm::vec2> Points;
        glm::vec2 Center;
        float Radius;
    };
    // A radius of -1 marks the empty set, while one point gives radius 0. For the acute triangle
    // the centre is (1, y) with 1 + y² = (1.5 - y)², so y is 0.41667 and the radius 1.08333.
    const Case cases[] = {
        {"none", {}, {0, 0}, -1},
        {"one", {{2, 3}}, {2, 3}, 0},
        {"two", {{0, 0}, {4, 0}}, {2, 0}, 2},
        {"acute triangle: circumcircle", {{0, 0}, {2, 0}, {1, 1.5f}}, {1, 0.41666666f}, 1.0833333f},
        {"obtuse triangle: longest side", {{0, 0}, {4, 0}, {2, 0.5f}}, {2, 0}, 2},
        {"collinear: outer two", {{0, 0}, {1, 0}, {3, 0}}, {1.5f, 0}, 1.5f},
        {"square with inner point", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}, {1, 1}, 1.4142135f},
    };
    for (const Case& c : cases) {
        for (int run = 0; run < 5; ++run) {  // the shuffle differs per run
            Circle circle = SmallestEnclosingCircle::MakeCircle(c.Points);
            EXPECT_NEAR(circle.Center.x, c.Center.x, 1e-5) << c.Name;
            EXPECT_NEAR(circle.Center.y, c.Center.y, 1e-5) << c.Name;
            EXPECT_NEAR(circle.Radius, c.Radius, 1e-5) << c.Name;
            // The points that define the circle lie on its rim, so Contains must accept them
            // despite rounding.
            for (auto p : c.Points) EXPECT_TRUE(circle.Contains(p)) << c.Name;
        }
    }
    EXPECT_TRUE(Circle({0, 0}, 1).Contains({1, 0}));
    EXPECT_FALSE(Circle({0, 0}, 1).Contains({1.0001f, 0}));
    // Points on one line have no circumcircle, which a negative radius reports.
    EXPECT_LT(SmallestEnclosingCircle::MakeCircumcircle({0, 0}, {1, 1}, {2, 2}).Radius, 0);
}

TEST(Intersection2d, Segments) {
    struct Case {
        const char* Name;
        glm::vec2 A, B, C, D;
        bool Hit;
        glm::vec2 At;
    };
    // Overlapping collinear segments report the middle of the shared part: 0 to 4 and 2 to 6 share
    // 2 to 4, hence 3, whichever way the second one runs. Two identical points count as a miss.
    const Case cases[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"collinear overlap", {0, 0}, {4, 0}, {2, 0}, {6, 0}, true, {3, 0}},
        {"collinear reversed", {0, 0}, {4, 0}, {6, 0}, {2, 0}, true, {3, 0}},
        {"parallel disjoint", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, {0, 0}},
        {"lines cross outside", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false, {0, 0}},
        {"collinear apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false, {0, 0}},
        {"point segments", {1, 1}, {1, 1}, {1, 1}, {1, 1}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        // Starting from 9 shows that a miss writes zeros and does not leave the output alone.
        glm::vec2 at{9, 9};
        EXPECT_EQ(Intersection2d::IntersectLineSegments2D(c.A, c.B, c.C, c.D, at), c.Hit) << c.Name;
        EXPECT_NEAR(at.x, c.At.x, 1e-5) << c.Name;
        EXPECT_NEAR(at.y, c.At.y, 1e-5) << c.Name;
    }
    EXPECT_TRUE(Intersection2d::Approximately(1.0f, 1.000005f));
    EXPECT_FALSE(Intersection2d::Approximately(1.0f, 1.0001f));
}

TEST(VectorExtensions, GroundPlane) {
    using Game::Extensions::VectorExtensions;
    glm::vec3 v{1, 2, 3};
    // The trip through XY drops the height, so (1, 2, 3) comes back as (1, 0, 3).
    EXPECT_EQ(VectorExtensions::XYToXZ(VectorExtensions::XZToXY(v)), VectorExtensions::SetY(v, 0));
    EXPECT_EQ(VectorExtensions::SetX(v, 5), glm::vec3(5, 2, 3));
    struct Def { float X = 1, Y = 2, Z = 3; };
    EXPECT_EQ(VectorExtensions::ToVector3(Def{}), v);
}
