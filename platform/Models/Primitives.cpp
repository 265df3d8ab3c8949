/*
 * Generates flat-shaded triangle meshes for simple solids and ground shapes. A primitive computes
 * points around the origin, and Tri moves them through the caller's matrix into a MeshBuilder,
 * which collects triangles until Build makes a mesh of them. Corners are listed counter-clockwise
 * as seen from outside, and the normals follow from that order, so a swapped pair of corners turns
 * a face inwards. Several primitives can go into one builder, which is how the shapes of a model
 * part become one mesh.
 */
#include "Models/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform {

// The normal comes from the corner order, and the corners are not shared with neighbouring
// triangles, which gives hard edges with one normal and colour per face.
void MeshBuilder::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // The cross product's length is twice the area. Leaving here also avoids dividing by a length
    // near zero, which would spoil the normal.
    if (len < 1e-12f) return;  // degenerate: nothing to see
    n /= len;
    // Index of the first new vertex: with six vertices stored, this triangle gets 6, 7 and 8.
    // Positions, normals and colours must grow together, because one index addresses all three.
    auto base = static_cast<std::uint32_t>(_positions.size());
    for (const glm::vec3* p : {&a, &b, &c}) {
        _positions.push_back(*p);
        _normals.push_back(n);
        _colors.push_back(color);
    }
    _indices.insert(_indices.end(), {base, base + 1, base + 2});
}

// Corners go around the outline, and the cut runs from a to c. Each half gets its own normal, so
// four corners that are not in one plane show a crease.
void MeshBuilder::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                          const glm::vec4& color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

MeshPtr MeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(_positions);
    mesh->SetNormals(_normals);
    mesh->SetColors(_colors);
    mesh->SetTriangles(_indices);
    return mesh;
}

namespace primitives {
namespace {

glm::vec3 P(const glm::mat4& m, const glm::vec3& v) { return glm::vec3(m * glm::vec4(v, 1.0f)); }

// Keeps faces facing outwards when the matrix mirrors.
bool Mirrors(const glm::mat4& m) { return glm::determinant(glm::mat3(m)) < 0.0f; }

// A mirroring matrix, such as a scale of (-1, 1, 1), reverses the corner order, and swapping two
// corners restores it. Normals are computed after the points are moved, so uneven scaling needs no
// separate correction for them.
void Tri(MeshBuilder& b, const glm::mat4& m, glm::vec3 x, glm::vec3 y, glm::vec3 z, const glm::vec4& c) {
    if (Mirrors(m)) std::swap(y, z);
    b.AddTriangle(P(m, x), P(m, y), P(m, z), c);
}

// Goes through Tri instead of AddQuad so that both halves get the correction for mirroring.
void Quad4(MeshBuilder& b, const glm::mat4& m, glm::vec3 x, glm::vec3 y, glm::vec3 z, glm::vec3 w, const glm::vec4& c) {
    Tri(b, m, x, y, z, c);
    Tri(b, m, x, z, w, c);
}

// A convex polygon fan (counter-clockwise seen from outside).
void Fan(MeshBuilder& b, const glm::mat4& m, const std::vector<glm::vec3>& ring, const glm::vec4& c) {
    // A ring of n points gives n - 2 triangles, so 8 points give 6; fewer than three give none.
    for (size_t i = 1; i + 1 < ring.size(); ++i) Tri(b, m, ring[0], ring[i], ring[i + 1], c);
}

} // namespace

void Box(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color) { BevelBox(b, m, glm::vec3(1.0f), 0.0f, color); }

void BevelBox(MeshBuilder& b, const glm::mat4& m, const glm::vec3& size, float bevel, const glm::vec4& color) {
    glm::vec3 h = size * 0.5f;
    // The bevel stays within 90 percent of the smallest half-size, so the faces never shrink to
    // nothing. Size (1, 0.2, 1) with bevel 0.2 has a smallest half-size of 0.1 and gets 0.09. A
    // negative bevel becomes 0 and takes the plain box below.
    float e = std::max(0.0f, std::min(bevel, std::min(h.x, std::min(h.y, h.z)) * 0.9f));
    if (e <= 0.0f) {
        glm::vec3 v[8];
        // The bits of the index choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
        // is therefore (+x, -y, +z).
        for (int i = 0; i < 8; ++i) v[i] = {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        Quad4(b, m, v[0], v[2], v[3], v[1], color);  // -z
        Quad4(b, m, v[4], v[5], v[7], v[6], color);  // +z
        Quad4(b, m, v[0], v[1], v[5], v[4], color);  // -y
        Quad4(b, m, v[2], v[6], v[7], v[3], color);  // +y
        Quad4(b, m, v[0], v[4], v[6], v[2], color);  // -x
        Quad4(b, m, v[1], v[3], v[7], v[5], color);  // +x
        return;
    }
    // Chamfered box: each corner of the box is cut by a triangle; each edge by a strip.
    glm::vec3 in = h - glm::vec3(e);
    // Splits a box corner into three points, one per adjoining face. With size 1 and bevel 0.1,
    // corner (1, 1, 1) gives (0.5, 0.4, 0.4) for axis 0. Faces, strips and corner triangles all
    // take their points from here, so they meet without gaps.
    auto corner = [&](int sx, int sy, int sz, int axis) {
        // The point of the corner (sx, sy, sz) that lies on the face of `axis`.
        glm::vec3 p(sx * in.x, sy * in.y, sz * in.z);
        p[axis] = (axis == 0 ? sx : axis == 1 ? sy : sz) * h[axis];
        return p;
    };
    // Faces.
    for (int axis = 0; axis < 3; ++axis)
        for (int s = -1; s <= 1; s += 2) {
            // Taking the axes in cyclic order makes u cross v point along +axis. The corners below
            // are thus counter-clockwise for the positive face, and the negative face needs them
            // reversed.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 q[4];
            int signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                int sg[3];
                sg[axis] = s;
                sg[u] = signs[k][0];
                sg[v] = signs[k][1];
                q[k] = corner(sg[0], sg[1], sg[2], axis);
            }
            if (s > 0) Quad4(b, m, q[0], q[1], q[2], q[3], color);
            else Quad4(b, m, q[0], q[3], q[2], q[1], color);
        }
    // Edge strips along each axis.
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int su = -1; su <= 1; su += 2)
            for (int sv = -1; sv <= 1; sv += 2) {
                int lo[3], hi[3];
                lo[axis] = -1, hi[axis] = 1;
                lo[u] = hi[u] = su;
                lo[v] = hi[v] = sv;
                // a and bb lie on the u face, c and d on the v face, so the four go around the
                // strip in order.
                glm::vec3 a = corner(lo[0], lo[1], lo[2], u), bb = corner(hi[0], hi[1], hi[2], u);
                glm::vec3 c = corner(hi[0], hi[1], hi[2], v), d = corner(lo[0], lo[1], lo[2], v);
                // Orientation: the strip's outward direction is (su along u, sv along v).
                glm::vec3 out(0.0f);
                out[u] = static_cast<float>(su);
                out[v] = static_cast<float>(sv);
                // The right order depends on the signs of su and sv, so it is tested against the
                // outward direction instead of being listed for the twelve edges.
                if (glm::dot(glm::cross(bb - a, c - a), out) > 0) Quad4(b, m, a, bb, c, d, color);
                else Quad4(b, m, a, d, c, bb, color);
            }
    }
    // Corner triangles.
    for (int i = 0; i < 8; ++i) {
        int sx = (i & 1) ? 1 : -1, sy = (i & 2) ? 1 : -1, sz = (i & 4) ? 1 : -1;
        glm::vec3 a = corner(sx, sy, sz, 0), bb = corner(sx, sy, sz, 1), c = corner(sx, sy, sz, 2);
        glm::vec3 out(sx, sy, sz);
        if (glm::dot(glm::cross(bb - a, c - a), out) > 0) Tri(b, m, a, bb, c, color);
        else Tri(b, m, a, c, bb, color);
    }
}

// Stands from y = -0.5 to 0.5 with bottom radius 0.5. A top radius of 0 or less gives a cone,
// whose sides are single triangles up to the tip, with no top cap. Fewer than three sides are
// raised to three.
void Frustum(MeshBuilder& b, const glm::mat4& m, int sides, float topRadius, const glm::vec4& color) {
    sides = std::max(sides, 3);
    std::vector<glm::vec3> bottom, top;
    for (int i = 0; i < sides; ++i) {
        // Angles start at +z and turn towards +x, which is counter-clockwise seen from above. That
        // is why the top ring can be used as it stands.
        float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
        bottom.push_back(dir * 0.5f + glm::vec3(0, -0.5f, 0));
        top.push_back(dir * topRadius + glm::vec3(0, 0.5f, 0));
    }
    for (int i = 0; i < sides; ++i) {
        // Wraps around so that the last side joins the first.
        int j = (i + 1) % sides;
        if (topRadius > 0.0f) Quad4(b, m, bottom[i], bottom[j], top[j], top[i], color);
        else Tri(b, m, bottom[i], bottom[j], glm::vec3(0, 0.5f, 0), color);
    }
    // Bottom cap faces down: reverse order.
    std::vector<glm::vec3> cap(bottom.rbegin(), bottom.rend());
    Fan(b, m, cap, color);
    if (topRadius > 0.0f) Fan(b, m, top, color);
}

namespace {

// Starts from an icosahedron of 20 faces and splits each into four per pass, giving 80 and then
// 320. `lift` moves the upper half up and the lower half down, which Capsule uses to make room for
// its middle.
void Subdivided(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int subdivisions,
                const glm::vec3& stretch, float lift) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v) p = glm::normalize(p);
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<int, int>, int> mid;
        auto middle = [&](int a, int c) {
            // Neighbouring faces name their common edge in opposite directions; sorting the pair
            // gives both the same key, so the midpoint is created once per pass.
            std::pair<int, int> key(std::min(a, c), std::max(a, c));
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // The midpoint of an edge lies inside the sphere; normalising pushes it out to the
            // surface, which rounds the shape.
            v.push_back(glm::normalize(v[static_cast<size_t>(a)] + v[static_cast<size_t>(c)]));
            int idx = static_cast<int>(v.size() - 1);
            mid[key] = idx;
            return idx;
        };
        std::vector<std::array<int, 3>> next;
        for (auto& f : faces) {
            int a = middle(f[0], f[1]), c = middle(f[1], f[2]), d = middle(f[2], f[0]);
            // The three corner pieces and the middle one keep the corner order of the parent face,
            // so they still face outwards.
            next.push_back({f[0], a, d});
            next.push_back({f[1], c, a});
            next.push_back({f[2], d, c});
            next.push_back({a, c, d});
        }
        faces = std::move(next);
    }
    for (auto& f : faces) {
        glm::vec3 p[3];
        for (int k = 0; k < 3; ++k) {
            glm::vec3 q = v[static_cast<size_t>(f[static_cast<size_t>(k)])] * 0.5f * stretch;
            // Points at exactly y = 0 stay in place. With a lift of 0.25, the top at 0.5 moves to
            // 0.75.
            q.y += q.y > 0 ? lift : (q.y < 0 ? -lift : 0.0f);
            p[k] = q;
        }
        Tri(b, m, p[0], p[1], p[2], color);
    }
}

} // namespace

void Icosphere(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int subdivisions) {
    // The limit of two passes caps a sphere at 320 triangles.
    Subdivided(b, m, color, std::clamp(subdivisions, 0, 2), glm::vec3(1.0f), 0.0f);
}

void Capsule(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int sides) {
    // Ends of radius 0.5 pulled apart by 0.5 with a cylinder between them (height 1.5 in all,
    // scaled to 1 overall by the caller's size): here the whole shape is squeezed to height 1.
    glm::mat4 squeeze = m * glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 2.0f / 3.0f, 0, 0), glm::vec4(0, 0, 1, 0),
                                      glm::vec4(0, 0, 0, 1));
    Subdivided(b, squeeze, color, 1, glm::vec3(1.0f), 0.25f);
    // Halves the frustum's height to span y from -0.25 to 0.25, the gap opened by the lift of
    // 0.25. It builds on `squeeze` so that both pieces shrink alike. `sides` affects only this
    // cylinder, not the rounded ends.
    glm::mat4 body = squeeze * glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0.5f, 0, 0), glm::vec4(0, 0, 1, 0),
                                         glm::vec4(0, 0, 0, 1));
    Frustum(b, body, sides, 0.5f, color);
}

void Torus(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int sides, int tubeSides, float thickness) {
    sides = std::max(sides, 3);
    tubeSides = std::max(tubeSides, 3);
    // Subtracting the tube radius keeps the outer edge at 0.5 whatever the thickness: 0.2 gives r
    // = 0.1 and R = 0.4, leaving a hole of radius 0.3. The ring lies flat around the y axis.
    float r = thickness * 0.5f, R = 0.5f - r;
    auto at = [&](int i, int j) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        float c = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(tubeSides);
        float ring = R + r * std::cos(c);
        return glm::vec3(std::sin(a) * ring, r * std::sin(c), std::cos(a) * ring);
    };
    for (int i = 0; i < sides; ++i)
        for (int j = 0; j < tubeSides; ++j) Quad4(b, m, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), color);
}

// A fan around the centre with radius 1, not 0.5 as for the solids above. It has no underside: the
// corner order makes it face +y only.
void Disc(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int sides) {
    sides = std::max(sides, 3);
    for (int i = 0; i < sides; ++i) {
        float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(sides);
        Tri(b, m, glm::vec3(0.0f), glm::vec3(std::sin(a0), 0, std::cos(a0)), glm::vec3(std::sin(a1), 0, std::cos(a1)), color);
    }
}

// Side length 1, flat at y = 0 and facing +y, with no underside.
void Quad(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color) {
    Quad4(b, m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, color);
}

} // namespace primitives

namespace GroundShapes {
namespace {
// A side count of 0 selects the square. The identity matrix keeps the primitive's own size, and
// the vertex colour is plain white.
MeshPtr Make(const char* name, int sides) {
    MeshBuilder b;
    if (sides > 0) primitives::Disc(b, glm::mat4(1.0f), glm::vec4(1.0f), sides);
    else primitives::Quad(b, glm::mat4(1.0f), glm::vec4(1.0f));
    return b.Build(name);
}
} // namespace
// Built on the first call and then shared by all callers, as are the other ground shapes, so
// changing the mesh affects every user of it.
const MeshPtr& Circle32() {
    static const MeshPtr mesh = Make("Circle32", 32);
    return mesh;
}
const MeshPtr& Circle16() {
    static const MeshPtr mesh = Make("Circle16", 16);
    return mesh;
}
const MeshPtr& Octagon() {
    static const MeshPtr mesh = Make("Octagon", 8);
    return mesh;
}
const MeshPtr& Hexagon() {
    static const MeshPtr mesh = Make("Hexagon", 6);
    return mesh;
}
// Reaches 0.5 from the centre along x and z, while the corners of the disc-based shapes lie at
// distance 1, so equal scales do not give equal extents.
const MeshPtr& Quad() {
    static const MeshPtr mesh = Make("Quad", 0);
    return mesh;
}
} // namespace GroundShapes

} // namespace platform
