#pragma once
// A triangle mesh: positions, normals and vertex colours with 32-bit indices. The
// art kit builds them with one normal per face (flat shading). Renderers share a mesh
// (so thousands of props draw as one instanced batch) or edit their own copy.
//   auto mesh = std::make_shared<platform::Mesh>("Rock");
//   mesh->SetVertices(positions); mesh->SetNormals(normals); mesh->SetColors(colors);
//   mesh->SetTriangles(indices);  // bounds follow
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// An axis-aligned box.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    void Encapsulate(const glm::vec3& point);
    // The box around this box moved by a matrix.
    Bounds Transformed(const glm::mat4& matrix) const;
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);
};

class Mesh {
public:
    explicit Mesh(std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<glm::vec3>& normals() const { return _normals; }
    const std::vector<glm::vec4>& colors() const { return _colors; }
    const std::vector<std::uint32_t>& triangles() const { return _indices; }
    size_t vertexCount() const { return _vertices.size(); }
    size_t triangleCount() const { return _indices.size() / 3; }

    // Setting the positions recomputes the bounds; every setter marks the mesh changed.
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColors(std::vector<glm::vec4> colors);
    // Indices outside the vertices raise ArgumentException.
    void SetTriangles(std::vector<std::uint32_t> indices);
    void RecalculateBounds();
    // One normal per triangle corner from its face (vertices are not shared across faces).
    void RecalculateFlatNormals();
    const Bounds& bounds() const { return _bounds; }

    // An independent copy (an own mesh a component may edit).
    std::shared_ptr<Mesh> Clone() const;

    // A number of its own (creation order), for sorting draws cheaply.
    std::uint32_t serial() const { return _serial; }
    // Changes since creation; the renderer uploads again when it differs from what it has.
    std::uint64_t version() const { return _version; }

    // The renderer's objects for this mesh (it decides what they are) and the version
    // they were made from.
    mutable std::shared_ptr<void> gpu;
    mutable std::uint64_t gpuVersion = 0;

private:
    std::string _name;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec4> _colors;
    std::vector<std::uint32_t> _indices;
    Bounds _bounds;
    std::uint64_t _version = 1;
    std::uint32_t _serial;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace platform
