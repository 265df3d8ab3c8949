/*
 * Finds the renderers a camera can see by testing their world-space boxes against six planes taken
 * from the camera's matrices. Cull filters by layer, material, enabled state and mesh, builds each
 * world matrix through WorldMatrices, and records what passes with its matrix and depth. It only
 * sets visible flags, so ResetVisibleFlags has to run before the first camera of a frame.
 */
#include "Render/World/Culling.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Render/World/Renderer.h"
#include "Scene/Camera.h"

namespace platform {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // Rows of the matrix combined (clip-space -w <= x, y, z <= w).
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // -w <= x is the same as x + w >= 0, so adding row 0 to row 3 gives a plane whose inside is
    // positive; the other five follow the same way.
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (auto& p : f.planes) {
        float len = glm::length(glm::vec3(p));
        // Unit normals make the plane tests true distances; a zero-length normal is left alone to
        // avoid dividing by zero.
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const auto& p : planes) {
        glm::vec3 n(p);
        // r is how far the box reaches along the normal. Extents (1, 2, 3) and normal (0.6, 0.8,
        // 0) give 2.2, so the box is rejected only if its centre lies more than 2.2 outside.
        float r = box.extents.x * std::fabs(n.x) + box.extents.y * std::fabs(n.y) + box.extents.z * std::fabs(n.z);
        if (glm::dot(n, box.center) + p.w < -r) return false;
    }
    // A box near a frustum corner can pass all six tests without touching it, so the answer errs
    // towards visible.
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
    return true;
}

namespace {

// The object's world matrix, built straight from position, rotation and scale (no
// general 4x4 products), with the parent's matrix reused while consecutive renderers
// share a parent (thousands of props under one container).
struct WorldMatrices {
    const Transform* parent = nullptr;
    glm::mat4 parentWorld{1.0f};

    static glm::mat4 Local(const Transform& t) {
        glm::mat3 r = glm::mat3_cast(t.localRotation());
        glm::vec3 s = t.localScale();
        glm::mat4 m;
        m[0] = glm::vec4(r[0] * s.x, 0.0f);
        m[1] = glm::vec4(r[1] * s.y, 0.0f);
        m[2] = glm::vec4(r[2] * s.z, 0.0f);
        m[3] = glm::vec4(t.localPosition(), 1.0f);
        return m;
    }
    // a * b for affine matrices.
    static glm::mat4 Combine(const glm::mat4& a, const glm::mat4& b) {
        glm::mat3 a3(a);
        glm::mat4 m;
        m[0] = glm::vec4(a3 * glm::vec3(b[0]), 0.0f);
        m[1] = glm::vec4(a3 * glm::vec3(b[1]), 0.0f);
        m[2] = glm::vec4(a3 * glm::vec3(b[2]), 0.0f);
        m[3] = glm::vec4(a3 * glm::vec3(b[3]) + glm::vec3(a[3]), 1.0f);
        return m;
    }
    static glm::mat4 Of(const Transform& t) {
        return t.parent() ? Combine(Of(*t.parent()), Local(t)) : Local(t);
    }
    glm::mat4 World(const Transform& t) {
        const Transform* p = t.parent();
        if (!p) return Local(t);
        // The cached matrix lives for one Cull call, so transforms must not move during its loop.
        if (p != parent) {
            parent = p;
            parentWorld = Of(*p);
        }
        return Combine(parentWorld, Local(t));
    }
};

} // namespace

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
    WorldMatrices matrices;
    for (Renderer* r : Renderer::All()) {
        GameObject& go = r->gameObject();
        // BuildDrawList dereferences the shared material unchecked and relies on this test.
        if (!LayerMask::Contains(mask, go.layer()) || !r->sharedMaterial() || !r->isActiveAndEnabled()) continue;
        if (r->kind() == RendererKind::Mesh) {
            const auto& mesh = static_cast<MeshRenderer*>(r)->sharedMesh();
            if (!mesh || mesh->triangles().empty()) continue;
        }
        ++out.candidates;
        glm::mat4 world = matrices.World(go.transform());
        Bounds box = r->localBounds().Transformed(world);
        if (!frustum.Intersects(box)) continue;
        VisibleRenderer& v = out.visible.emplace_back();
        v.renderer = r;
        v.localToWorld = world;
        // Depth is measured at the box centre, not at the object's pivot.
        v.depth = (view * glm::vec4(box.center, 1.0f)).z;
        v.layer = go.layer();
        r->SetVisibleFlag(true);
    }
}

} // namespace platform
