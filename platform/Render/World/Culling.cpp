#include "Render/World/Culling.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "Render/World/Renderer.h"
#include "Scene/Camera.h"

namespace platform {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // Rows of the matrix combined (clip-space -w <= x, y, z <= w).
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (auto& p : f.planes) {
        float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const auto& p : planes) {
        glm::vec3 n(p);
        float r = box.extents.x * std::fabs(n.x) + box.extents.y * std::fabs(n.y) + box.extents.z * std::fabs(n.z);
        if (glm::dot(n, box.center) + p.w < -r) return false;
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
    return true;
}

void ResetVisibleFlags() {
    for (Renderer* r : Renderer::All()) r->SetVisibleFlag(false);
}

void Cull(const Camera& camera, CullingResults& out) {
    out.visible.clear();
    out.candidates = 0;
    std::uint32_t mask = camera.cullingMask();
    if (mask == 0) return;
    glm::mat4 view = camera.worldToCameraMatrix();
    Frustum frustum = Frustum::FromMatrix(camera.projectionMatrix() * view);
    for (Renderer* r : Renderer::All()) {
        GameObject& go = r->gameObject();
        if (!LayerMask::Contains(mask, go.layer()) || !r->sharedMaterial() || !r->isActiveAndEnabled()) continue;
        if (r->kind() == RendererKind::Mesh) {
            const auto& mesh = static_cast<MeshRenderer*>(r)->sharedMesh();
            if (!mesh || mesh->triangles().empty()) continue;
        }
        ++out.candidates;
        glm::mat4 world = go.transform().localToWorldMatrix();
        Bounds box = r->localBounds().Transformed(world);
        if (!frustum.Intersects(box)) continue;
        VisibleRenderer& v = out.visible.emplace_back();
        v.renderer = r;
        v.localToWorld = world;
        v.depth = (view * glm::vec4(box.center, 1.0f)).z;
        v.layer = go.layer();
        r->SetVisibleFlag(true);
    }
}

} // namespace platform
