/*
 * Keeps one process-wide list of colliders and answers ray casts from a cached world-space shape
 * per collider. Colliders join the list in Awake and leave it in OnDestroy or the destructor;
 * joining, leaving and changes of shape mark the cache dirty. The next query then rebuilds it, as
 * does the first query of a new frame. A query filters by layer, trigger flag, bounding sphere and
 * enabled state before the exact test in RaycastShape, and sorts what remains by distance. The ray
 * formulas need a direction of unit length.
 */
#include "Physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "App/Time.h"

namespace platform {
namespace {

// The two vectors are matched by index, which holds only after SyncTransforms. Whatever changes
// colliders must therefore set dirty before the next query reads shapes.
struct Registry {
    std::vector<Collider*> colliders;  // creation order
    std::vector<ColliderShape> shapes; // world poses of the last sync, same order
    long long syncedFrame = -1;
    bool dirty = true;
};

// A function-local static is built on first use, so a collider may register whatever the
// initialization order of the globals.
Registry& Reg() {
    static Registry r;
    return r;
}

float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Solves |oc + t * direction|^2 = r^2 for the nearer root, with a leading coefficient of 1 because
// the direction has unit length. With the centre 5 ahead and r = 1, b = -5, cc = 24 and disc = 1,
// so t = 4. From inside the sphere the nearer root is negative, which counts as a miss.
bool RaySphere(const glm::vec3& c, float r, const Ray& ray, float& t) {
    const glm::vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of zero length gives a, so a capsule shrunk to a sphere causes no division by
    // zero.
    const float s = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * s;
}

// A cheap test against the sphere around the shape: false when the ray cannot hit it.
bool MayHit(const ColliderShape& s, const Ray& ray, float maxDistance) {
    const glm::vec3 oc = s.center - ray.origin;
    // Distance along the ray to its closest approach to the centre. With tc = 10, r = 2 and
    // maxDistance = 7 the sphere begins at 8, out of reach.
    const float tc = glm::dot(oc, ray.direction);
    const float r = s.boundsRadius;
    if (tc < -r || tc - r > maxDistance) return false;
    // Pythagoras gives the squared distance from the centre to the ray's line without a square
    // root.
    return glm::dot(oc, oc) - tc * tc <= r * r;
}

} // namespace

// --- shapes -----------------------------------------------------------------------------

bool RaycastShape(const ColliderShape& s, const Ray& ray, float maxDistance, float& distance, glm::vec3& normal) {
    const glm::vec3& o = ray.origin;
    const glm::vec3& d = ray.direction;
    float t = 0.0f;
    switch (s.kind) {
    case ColliderShape::Kind::Sphere: {
        const glm::vec3 oc = o - s.center;
        if (glm::dot(oc, oc) <= s.radius * s.radius) return false;
        if (!RaySphere(s.center, s.radius, ray, t) || t > maxDistance) return false;
        normal = glm::normalize(ray.GetPoint(t) - s.center);
        break;
    }
    case ColliderShape::Kind::Box: {
        // The conjugate inverts a unit quaternion. Rotation keeps lengths, so distances found in
        // the box's own axes are also world distances.
        const glm::quat inv = glm::conjugate(s.rotation);
        const glm::vec3 lo = inv * (o - s.center);
        const glm::vec3 ld = inv * d;
        const glm::vec3& h = s.halfExtents;
        // Also rejects an origin exactly on a face, which the slab test below could report as a
        // hit at distance 0.
        if (std::abs(lo.x) <= h.x && std::abs(lo.y) <= h.y && std::abs(lo.z) <= h.z) return false;
        float tmin = -1e30f, tmax = 1e30f;
        int axis = 0;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to this pair of faces never crosses them: it misses if it starts
            // outside them, otherwise this axis sets no limit.
            if (std::abs(ld[i]) < 1e-12f) {
                if (std::abs(lo[i]) > h[i]) return false;
                continue;
            }
            // Entry and exit distances for one pair of faces: h = 1, lo = -5 and ld = 1 give 4 and
            // 6. The ray is in the box only where the intervals of the three axes overlap, from
            // the largest entry to the smallest exit.
            float t1 = (-h[i] - lo[i]) / ld[i];
            float t2 = (h[i] - lo[i]) / ld[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tmin) {
                tmin = t1;
                axis = i;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        if (tmin < 0.0f || tmin > maxDistance) return false;
        t = tmin;
        glm::vec3 n(0.0f);
        // The axis entered last is the face that was hit, and its normal points against the ray.
        n[axis] = ld[axis] > 0.0f ? -1.0f : 1.0f;
        normal = s.rotation * n;
        break;
    }
    case ColliderShape::Kind::Capsule: {
        const float r = s.radius;
        const glm::vec3 q0 = ClosestOnSegment(s.a, s.b, o);
        if (glm::dot(o - q0, o - q0) <= r * r) return false;
        float best = 1e30f;
        const glm::vec3 ba = s.b - s.a, oa = o - s.a;
        const float baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
        const float k2 = baba - bard * bard;
        // k2 nears zero when the ray runs along the capsule's axis. It then cannot enter through
        // the side, and only the end spheres are tested.
        if (baba > 0.0f && k2 > 1e-9f * baba) {
            // Quadratic for the endless cylinder around the segment, multiplied by baba to avoid
            // normalizing the axis. For a segment from (0,0,0) to (0,2,0), r = 0.5 and a ray from
            // (5,1,0) along -x: k2 = 4, k1 = -20, k0 = 99, h = 4, so tb = 4.5.
            const float k1 = baba * glm::dot(d, oa) - baoa * bard;
            const float k0 = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
            const float h = k1 * k1 - k2 * k0;
            if (h >= 0.0f) {
                const float tb = (-k1 - std::sqrt(h)) / k2;
                // Position along the axis, also scaled by baba: 0 is at a and baba at b. Outside
                // that range the round ends decide.
                const float y = baoa + tb * bard;
                if (tb >= 0.0f && y > 0.0f && y < baba) best = tb;
            }
        }
        float tc = 0.0f;
        if (RaySphere(s.a, r, ray, tc)) best = std::min(best, tc);
        if (RaySphere(s.b, r, ray, tc)) best = std::min(best, tc);
        if (best > maxDistance) return false;
        t = best;
        const glm::vec3 p = ray.GetPoint(t);
        normal = glm::normalize(p - ClosestOnSegment(s.a, s.b, p));
        break;
    }
    }
    distance = t;
    return true;
}

// --- colliders --------------------------------------------------------------------------

Collider::~Collider() {
    // The registry holds raw pointers, so a collider destroyed without OnDestroy must still leave
    // it here.
    if (_registered) Physics::Unregister(this);
}

void Collider::Awake() {
    Physics::Register(this);
    _registered = true;
}

void Collider::OnDestroy() {
    if (_registered) Physics::Unregister(this);
    _registered = false;
}

void Collider::Changed() { Physics::MarkDirty(); }
// Needs no Changed call, because queries read the trigger flag from the collider itself and not
// from the cached shape.
void Collider::SetIsTrigger(bool value) { _isTrigger = value; }
void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    Changed();
}

// Builds the shape afresh, so it sees moves made since the last sync, and it ignores layer,
// trigger flag and enabled state. On a miss, hit is left untouched.
bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    float t = 0.0f;
    glm::vec3 n(0.0f);
    if (!RaycastShape(WorldShape(), ray, maxDistance, t, n)) return false;
    hit = RaycastHit{const_cast<Collider*>(this), &gameObject(), ray.GetPoint(t), n, t};
    return true;
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = glm::abs(size);
    Changed();
}

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.rotation = t.rotation();
    // The offset uses the signed scale, so a mirrored object carries its centre to the other side,
    // while the extents use the absolute scale and stay positive.
    s.center = t.position() + s.rotation * (center() * t.lossyScale());
    s.halfExtents = 0.5f * size() * scale;
    s.boundsRadius = glm::length(s.halfExtents);
    return s;
}

void SphereCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    Changed();
}

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.rotation = t.rotation();
    s.center = t.position() + s.rotation * (center() * t.lossyScale());
    // A sphere cannot stretch, so the largest axis scale counts: radius 0.5 at scale (1, 2, 3)
    // becomes 1.5.
    s.radius = _radius * MaxAbs(t.lossyScale());
    s.boundsRadius = s.radius;
    return s;
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    Changed();
}
void CapsuleCollider::SetHeight(float height) {
    _height = std::abs(height);
    Changed();
}
void CapsuleCollider::SetDirection(int axis) {
    // The axis indexes vectors in WorldShape, so it must stay within 0 to 2.
    _direction = std::clamp(axis, 0, 2);
    Changed();
}

ColliderShape CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const int ax = _direction;
    const float along = scale[ax];
    // The radius follows the larger of the two scales across the axis. Radius 0.5, height 2 and
    // direction 1 at scale (1, 2, 3) give radius 1.5, half = 2 - 1.5 = 0.5 and boundsRadius 2.
    const float across = std::max(scale[(ax + 1) % 3], scale[(ax + 2) % 3]);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.rotation = t.rotation();
    s.center = t.position() + s.rotation * (center() * t.lossyScale());
    s.radius = _radius * across;
    // A height below the diameter gives 0, and the capsule becomes a sphere.
    const float half = std::max(0.0f, 0.5f * _height * along - s.radius);
    glm::vec3 axis(0.0f);
    axis[ax] = 1.0f;
    axis = s.rotation * axis;
    s.a = s.center - axis * half;
    s.b = s.center + axis * half;
    s.boundsRadius = half + s.radius;
    return s;
}

// --- queries ----------------------------------------------------------------------------

void Physics::Register(Collider* collider) {
    Registry& r = Reg();
    r.colliders.push_back(collider);
    r.dirty = true;
}

void Physics::Unregister(Collider* collider) {
    Registry& r = Reg();
    auto it = std::find(r.colliders.begin(), r.colliders.end(), collider);
    if (it == r.colliders.end()) return;
    // Erasing in place, rather than swapping with the last entry, keeps the creation order that
    // decides between hits at equal distance.
    r.colliders.erase(it);
    r.dirty = true;
}

void Physics::MarkDirty() { Reg().dirty = true; }
size_t Physics::ColliderCount() { return Reg().colliders.size(); }

// Disabled colliders are posed too, so one enabled later in the frame is found without another
// sync.
void Physics::SyncTransforms() {
    Registry& r = Reg();
    r.shapes.resize(r.colliders.size());
    for (size_t i = 0; i < r.colliders.size(); ++i) r.shapes[i] = r.colliders[i]->WorldShape();
    r.syncedFrame = Time::frameCount();
    r.dirty = false;
}

size_t Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool includeTriggers,
                           std::vector<RaycastHit>& hits) {
    hits.clear();
    Registry& r = Reg();
    if (r.dirty || r.syncedFrame != Time::frameCount()) SyncTransforms();
    // Written as a negation so that NaN is turned away along with negative distances.
    if (!(maxDistance >= 0.0f)) return 0;
    for (size_t i = 0; i < r.colliders.size(); ++i) {
        Collider* c = r.colliders[i];
        const ColliderShape& s = r.shapes[i];
        if (!LayerMask::Contains(layerMask, c->layer())) continue;
        if (c->isTrigger() && !includeTriggers) continue;
        if (!MayHit(s, ray, maxDistance)) continue;
        // Asked at query time, and only for colliders the ray may reach.
        if (!c->isActiveAndEnabled()) continue;
        float t = 0.0f;
        glm::vec3 n(0.0f);
        if (!RaycastShape(s, ray, maxDistance, t, n)) continue;
        hits.push_back(RaycastHit{c, &c->gameObject(), ray.GetPoint(t), n, t});
    }
    // Insertion sort: stable, in place (a cast has few hits; std::stable_sort would allocate).
    for (size_t i = 1; i < hits.size(); ++i)
        for (size_t j = i; j > 0 && hits[j].distance < hits[j - 1].distance; --j) std::swap(hits[j], hits[j - 1]);
    return hits.size();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            bool includeTriggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, maxDistance, layerMask, includeTriggers, hits);
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, bool includeTriggers) {
    // The buffer keeps its capacity between calls, so repeated casts on a thread seldom allocate.
    // All hits are still gathered and sorted to find the nearest.
    thread_local std::vector<RaycastHit> hits;
    if (RaycastAll(ray, maxDistance, layerMask, includeTriggers, hits) == 0) return false;
    hit = hits.front();
    return true;
}

} // namespace platform
