/*
 * Holds the geometry of a mesh and the box around it, and derives flat normals from the triangles.
 * Positions go in first, because the triangle indices are checked against them and the bounds come
 * from them. Each array setter raises the version, which tells the renderer that its uploaded copy
 * is stale.
 */
#include "Render/World/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Base/Exceptions.h"

namespace platform {
void Bounds::Encapsulate(const glm::vec3& point) {
    // Both corners are worked out before the box is overwritten. A default box is a point at the
    // origin, so growing one always keeps the origin inside.
    glm::vec3 lo = glm::min(min(), point);
    glm::vec3 hi = glm::max(max(), point);
    *this = FromMinMax(lo, hi);
}

Bounds Bounds::FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
    Bounds b;
    // On one axis, lo 2 and hi 6 give center 4 and extent 2.
    b.center = (lo + hi) * 0.5f;
    b.extents = (hi - lo) * 0.5f;
    return b;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // The new extents are the absolute matrix applied to the old ones.
    Bounds out;
    out.center = glm::vec3(m * glm::vec4(center, 1.0f));
    // glm indexes by column, then row. Without the absolute values, opposite signs would cancel
    // and shrink the box. A quarter turn about y takes extents (1, 2, 3) to (3, 2, 1).
    for (int row = 0; row < 3; ++row)
        out.extents[row] = std::fabs(m[0][row]) * extents.x + std::fabs(m[1][row]) * extents.y +
                           std::fabs(m[2][row]) * extents.z;
    return out;
}

Mesh::Mesh(std::string name) : _name(std::move(name)) {
    static std::uint32_t next = 0;
    _serial = ++next;
}

Mesh::~Mesh() = default;

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    _vertices = std::move(vertices);
    RecalculateBounds();
    ++_version;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    _colors = std::move(colors);
    ++_version;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    // All checks come before the move, so a throw leaves the old triangles and version in place.
    if (indices.size() % 3 != 0) throw ArgumentException("The index count must be a multiple of 3");
    for (std::uint32_t i : indices)
        if (i >= _vertices.size())
            throw ArgumentException("Mesh " + _name + ": the triangles refer to a vertex out of bounds");
    _indices = std::move(indices);
    ++_version;
}

void Mesh::RecalculateBounds() {
    // front() needs at least one vertex; an empty mesh gets a zero box at the origin.
    if (_vertices.empty()) {
        _bounds = Bounds{};
        return;
    }
    glm::vec3 lo = _vertices.front(), hi = _vertices.front();
    for (const auto& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateFlatNormals() {
    // Vertices that no triangle uses keep this upward normal.
    std::vector<glm::vec3> normals(_vertices.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    for (size_t t = 0; t + 2 < _indices.size(); t += 3) {
        const glm::vec3& a = _vertices[_indices[t]];
        const glm::vec3& b = _vertices[_indices[t + 1]];
        const glm::vec3& c = _vertices[_indices[t + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle with almost no area has no usable direction, and dividing by its length could
        // give NaN.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
        // A vertex shared by several triangles ends up with the normal of the last one.
        for (size_t k = 0; k < 3; ++k) normals[_indices[t + k]] = n;
    }
    SetNormals(std::move(normals));
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    // The copy has its own serial, starts at version 1 and carries no GPU objects, so it is
    // uploaded separately.
    auto copy = std::make_shared<Mesh>(_name);
    copy->_vertices = _vertices;
    copy->_normals = _normals;
    copy->_colors = _colors;
    copy->_indices = _indices;
    copy->_bounds = _bounds;
    return copy;
}

} // namespace platform
