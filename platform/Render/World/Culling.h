#pragma once
// Frustum culling: which renderers a camera sees this frame. A renderer is a
// candidate when it is enabled, active, has something to draw and its layer is in
// the camera's culling mask; it is visible when its world box meets the frustum.
// The result list keeps its storage between frames (no allocation once warmed up).
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "Render/World/Mesh.h"

namespace platform {

class Camera;
class Renderer;

// The six planes of a view-projection (normals point inside).
struct Frustum {
    glm::vec4 planes[6];
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    bool Intersects(const Bounds& box) const;
    bool Contains(const glm::vec3& point) const;
};

struct VisibleRenderer {
    Renderer* renderer = nullptr;
    glm::mat4 localToWorld{1.0f};
    float depth = 0.0f;  // distance in front of the camera, for sorting
    int layer = 0;
};

struct CullingResults {
    std::vector<VisibleRenderer> visible;
    int candidates = 0;  // renderers tested against the frustum
};

// Fills `out` (cleared first) with what `camera` sees and sets each one's visible flag.
void Cull(const Camera& camera, CullingResults& out);
// Clears every renderer's visible flag (start of a frame).
void ResetVisibleFlags();

} // namespace platform
