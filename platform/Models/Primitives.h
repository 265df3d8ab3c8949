#pragma once
// The art kit's low-poly primitives. Every face gets its own vertices with the face's
// normal (flat shading) and one vertex colour. Shapes are unit-sized and centred on
// the origin unless said otherwise; the matrix given places, turns and sizes them.
//   platform::MeshBuilder b;
//   platform::primitives::Cylinder(b, placed, color, 8);    // radius 0.5, height 1
//   platform::MeshPtr mesh = b.Build("Trunk");
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Render/World/Mesh.h"

namespace platform {

class MeshBuilder {
public:
    // One flat triangle (counter-clockwise seen from the side the normal points to).
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color);
    // Two triangles a-b-c and a-c-d.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec4& color);
    size_t triangleCount() const { return _indices.size() / 3; }
    bool empty() const { return _indices.empty(); }
    MeshPtr Build(const std::string& name) const;

private:
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec4> _colors;
    std::vector<std::uint32_t> _indices;
};

namespace primitives {

// Unit cube (-0.5..0.5).
void Box(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color);
// A box of `size` with its edges cut at `bevel` (world units, before `m`).
void BevelBox(MeshBuilder& b, const glm::mat4& m, const glm::vec3& size, float bevel, const glm::vec4& color);
// Radius 0.5 at the bottom (y = -0.5) and `topRadius` at the top (y = 0.5); sides >= 3.
void Frustum(MeshBuilder& b, const glm::mat4& m, int sides, float topRadius, const glm::vec4& color);
inline void Cylinder(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int sides = 10) {
    Frustum(b, m, sides, 0.5f, color);
}
inline void Cone(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int sides = 10) {
    Frustum(b, m, sides, 0.0f, color);
}
// A cylinder of few sides (3: a triangular prism).
inline void Prism(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int sides = 3) {
    Frustum(b, m, sides, 0.5f, color);
}
// Radius 0.5; subdivisions 0 (20 faces) or 1 (80 faces).
void Icosphere(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int subdivisions = 1);
// Radius 0.5, total height 1 (two half spheres on a cylinder of height 1 - 2 r... here 0.5).
void Capsule(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int sides = 8);
// Ring in the xz plane: centre line radius 0.5 - thickness / 2, tube `thickness`.
void Torus(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int sides = 12, int tubeSides = 6,
           float thickness = 0.2f);
// A flat disc of radius 1 on y = 0 facing up (the ground shapes).
void Disc(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color, int sides);
// A strip 1 wide (x) and 1 long (z) on y = 0 facing up, pivot at its centre.
void Quad(MeshBuilder& b, const glm::mat4& m, const glm::vec4& color);

} // namespace primitives

// The flat ground shapes, made once and shared: radius 1 discs with 32, 16, 8 and
// 6 sides, and the unit strip. Colour white (materials tint them).
namespace GroundShapes {
const MeshPtr& Circle32();
const MeshPtr& Circle16();
const MeshPtr& Octagon();
const MeshPtr& Hexagon();
const MeshPtr& Quad();
} // namespace GroundShapes

} // namespace platform
