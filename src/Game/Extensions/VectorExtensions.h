#pragma once
// Component setters and conversions between the world (x, y, z; y up) and the ground plane (x, z).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Game::Extensions {

class VectorExtensions {
public:
    static glm::vec3 SetX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 SetY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
    // Any record with X, Y, Z (the definitions' Vector3Def).
    template <class Def>
    static glm::vec3 ToVector3(const Def& def) { return {def.X, def.Y, def.Z}; }
    static glm::vec2 XZToXY(glm::vec3 v) { return {v.x, v.z}; }
    static glm::vec3 XYToXZ(glm::vec2 v) { return {v.x, 0.0f, v.y}; }
};

} // namespace Game::Extensions
