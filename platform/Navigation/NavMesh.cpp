/*
 * Keeps one flat navigation mesh for the whole process and moves agents over it. Build turns a
 * rectangle and a set of circles into widened circles plus a grid of free cells. Point and segment
 * tests use the exact circles, while CalculatePath searches the grid and then straightens the
 * result against the circles. Agents ask for such a path in Replan and advance along its corners
 * in Update. All of this shares the single Mesh behind M(), search buffers included, so Build has
 * to come before queries, and a search must not overlap another search or a rebuild.
 */
#include "Navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "App/Time.h"
#include "Log/Log.h"

namespace platform {
namespace {

struct Mesh {
    bool built = false;
    NavMeshBuildSettings settings;
    std::vector<NavMeshCircle> circles;  // already widened by the agent radius
    // Low and high corner of the rectangle; the y of these 2D points holds world z.
    glm::vec2 min{0.0f}, max{0.0f};
    int nx = 0, nz = 0;
    // 1 for free and 0 for blocked, stored row by row: cell (i, j) sits at j * nx + i.
    std::vector<uint8_t> free;  // per cell
    // The path search's working buffers, kept between searches so that a manager taking a
    // new walk does not allocate once they have grown.
    std::vector<float> cost;
    // The cell each cell was reached from, or -1 for the start and for cells not reached.
    std::vector<int> cameFrom;
    std::vector<std::pair<float, int>> open;  // a min-heap on the estimate
    std::vector<glm::vec2> points, corners;
};

Mesh& M() {
    static Mesh m;
    return m;
}

const Logger& Logs() {
    static const Logger log("Navigation");
    return log;
}

// The 2D code works with world z in y. Ground reverses this and puts back the mesh's height, so
// the original y of a point is lost on the round trip.
glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }
glm::vec3 Ground(const glm::vec2& p) { return {p.x, M().settings.center.y, p.y}; }

bool InRect(const glm::vec2& p) {
    const Mesh& m = M();
    return p.x >= m.min.x && p.x <= m.max.x && p.y >= m.min.y && p.y <= m.max.y;
}

glm::vec2 CellCenter(int i, int j) {
    const Mesh& m = M();
    const float c = m.settings.cellSize;
    return {m.min.x + (static_cast<float>(i) + 0.5f) * c, m.min.y + (static_cast<float>(j) + 0.5f) * c};
}

int CellIndex(int i, int j) { return j * M().nx + i; }

// Clamping matters on the far edge: with a rectangle from 0 to 120 and cells of 0.5, x = 120 gives
// index 240, which becomes 239.
bool CellOf(const glm::vec2& p, int& i, int& j) {
    const Mesh& m = M();
    i = static_cast<int>(std::floor((p.x - m.min.x) / m.settings.cellSize));
    j = static_cast<int>(std::floor((p.y - m.min.y) / m.settings.cellSize));
    i = std::clamp(i, 0, m.nx - 1);
    j = std::clamp(j, 0, m.nz - 1);
    return m.nx > 0 && m.nz > 0;
}

// Projects p on the line and clamps to the segment's ends; when a equals b this is the plain point
// distance. For a = (0, 0), b = (4, 0), p = (1, 2), s is 4 / 16 = 0.25, q is (1, 0) and the result
// is 4.
float SegmentPointDistance2(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float s = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 q = a + ab * s;
    return glm::dot(p - q, p - q);
}

// The nearest free cell to p, by a search over all cells (rarely needed).
bool NearestFreeCell(const glm::vec2& p, glm::vec2& out) {
    const Mesh& m = M();
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (int j = 0; j < m.nz; ++j)
        for (int i = 0; i < m.nx; ++i) {
            if (!m.free[static_cast<size_t>(CellIndex(i, j))]) continue;
            const glm::vec2 c = CellCenter(i, j);
            const float d = glm::dot(c - p, c - p);
            if (d < best) {
                best = d;
                out = c;
                found = true;
            }
        }
    return found;
}

// Tries the cheap answers first: the point clamped to the rectangle, then the rims of the circles
// that hold it, and the whole grid only when each rim point is itself blocked or there are none.
bool NearestWalkable(const glm::vec2& point, glm::vec2& out) {
    const Mesh& m = M();
    const glm::vec2 p = glm::clamp(point, m.min, m.max);
    if (NavMesh::IsWalkable(p)) {
        out = p;
        return true;
    }
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const NavMeshCircle& c : m.circles) {
        glm::vec2 d = p - c.center;
        const float len = glm::length(d);
        if (len >= c.radius) continue;
        // At the very centre there is no direction to push in, and dividing by the length would
        // give NaN, so +x is picked.
        d = len > 1e-6f ? d / len : glm::vec2(1.0f, 0.0f);
        // Lands slightly outside the rim (2.0003 for a radius of 2), so that rounding does not
        // leave the point inside. Clamping to the rectangle may push it back into a circle, which
        // is why it is tested again.
        const glm::vec2 q = glm::clamp(c.center + d * (c.radius * 1.0001f + 1e-4f), m.min, m.max);
        if (!NavMesh::IsWalkable(q)) continue;
        const float dist = glm::dot(q - p, q - p);
        if (dist < best) {
            best = dist;
            out = q;
            found = true;
        }
    }
    return found || NearestFreeCell(p, out);
}

} // namespace

// The larger horizontal scale keeps the circle around a stretched object: radius 1 with scale (2,
// 5, 3) gives 3. Height scale plays no part, and mirrored scales count as positive.
NavMeshCircle NavMeshObstacle::Footprint() const {
    const Transform& t = transform();
    const glm::vec3 s = glm::abs(t.lossyScale());
    return {Flat(t.position()), _radius * std::max(s.x, s.z)};
}

void NavMesh::Build(const NavMeshBuildSettings& settings, std::span<const NavMeshCircle> obstacles) {
    Mesh& m = M();
    m.settings = settings;
    // The lower bound keeps the divisions by the cell size below away from zero and limits how
    // fine the grid gets.
    m.settings.cellSize = std::max(settings.cellSize, 0.05f);
    m.min = Flat(settings.center) - 0.5f * glm::abs(settings.size);
    m.max = Flat(settings.center) + 0.5f * glm::abs(settings.size);
    m.circles.clear();
    // Obstacles without a positive radius are dropped before widening; otherwise an empty one
    // would still block a disc of the agent's radius.
    for (const NavMeshCircle& c : obstacles)
        if (c.radius > 0.0f) m.circles.push_back({c.center, c.radius + std::max(settings.agentRadius, 0.0f)});
    // Rounding up covers the whole rectangle. A width of 1.2 with cells of 0.5 gives 3 columns,
    // and the last centre at 1.25 lies outside, so InRect marks that column blocked.
    m.nx = std::max(1, static_cast<int>(std::ceil((m.max.x - m.min.x) / m.settings.cellSize)));
    m.nz = std::max(1, static_cast<int>(std::ceil((m.max.y - m.min.y) / m.settings.cellSize)));
    m.free.assign(static_cast<size_t>(m.nx) * static_cast<size_t>(m.nz), 0);
    // Set before the cells are filled because IsWalkable, used below for circles that are not
    // finite, answers false for every point of an unbuilt mesh.
    m.built = true;
    // A cell is free when its centre is walkable. Testing every cell against every circle
    // costs cells x circles; each circle only reaches the cells of its box, so the rect test
    // runs per cell and each circle then blocks the centres it holds, with IsWalkable's test.
    for (int j = 0; j < m.nz; ++j)
        for (int i = 0; i < m.nx; ++i) m.free[static_cast<size_t>(CellIndex(i, j))] = InRect(CellCenter(i, j)) ? 1 : 0;
    const float cell = m.settings.cellSize;
    // One cell of margin each way, so rounding never leaves out a centre the test holds.
    // (Clamped as floats first: a huge or odd circle must not overflow the conversion.)
    auto index = [](float v, int count) { return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(count))); };
    for (const NavMeshCircle& c : m.circles) {
        // NaN would pass through the clamp and make the conversion to int undefined, so such
        // circles get no box and each cell is tested instead.
        if (!std::isfinite(c.center.x) || !std::isfinite(c.center.y) || !std::isfinite(c.radius)) {
            for (int j = 0; j < m.nz; ++j)
                for (int i = 0; i < m.nx; ++i)
                    if (!IsWalkable(CellCenter(i, j))) m.free[static_cast<size_t>(CellIndex(i, j))] = 0;
            continue;
        }
        // The 0.5 accounts for centres lying at (i + 0.5) * cell. With min 0, cell 0.5, centre 3
        // and radius 1, the low side is floor(3.5) - 1 = 2 and the high side ceil(7.5) + 1 = 9.
        const int i0 = std::max(index(std::floor((c.center.x - c.radius - m.min.x) / cell - 0.5f), m.nx) - 1, 0);
        const int i1 = std::min(index(std::ceil((c.center.x + c.radius - m.min.x) / cell - 0.5f), m.nx) + 1, m.nx - 1);
        const int j0 = std::max(index(std::floor((c.center.y - c.radius - m.min.y) / cell - 0.5f), m.nz) - 1, 0);
        const int j1 = std::min(index(std::ceil((c.center.y + c.radius - m.min.y) / cell - 0.5f), m.nz) + 1, m.nz - 1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const glm::vec2 p = CellCenter(i, j);
                if (glm::dot(p - c.center, p - c.center) < c.radius * c.radius) m.free[static_cast<size_t>(CellIndex(i, j))] = 0;
            }
    }
}

void NavMesh::BuildFromScene(const NavMeshBuildSettings& settings) {
    std::vector<NavMeshCircle> circles;
    for (NavMeshObstacle* o : GameObject::FindObjectsOfType<NavMeshObstacle>())
        if (o->isActiveAndEnabled()) circles.push_back(o->Footprint());
    Build(settings, circles);
}

// Also releases the grid and the grown search buffers; queries then fail until the next Build.
void NavMesh::Clear() {
    M() = Mesh{};
}

bool NavMesh::IsBuilt() { return M().built; }
const NavMeshBuildSettings& NavMesh::Settings() { return M().settings; }

// Uses the exact circles, not the grid. The comparison is strict, so a point exactly on a rim is
// walkable.
bool NavMesh::IsWalkable(const glm::vec2& p) {
    const Mesh& m = M();
    if (!m.built || !InRect(p)) return false;
    for (const NavMeshCircle& c : m.circles)
        if (glm::dot(p - c.center, p - c.center) < c.radius * c.radius) return false;
    return true;
}

bool NavMesh::IsCellFree(int i, int j) {
    const Mesh& m = M();
    if (!m.built || i < 0 || j < 0 || i >= m.nx || j >= m.nz) return false;
    return m.free[static_cast<size_t>(CellIndex(i, j))] != 0;
}

// The rectangle is convex, so two ends inside mean the whole segment is inside, and only the
// circles are left to test.
bool NavMesh::IsSegmentClear(const glm::vec2& a, const glm::vec2& b) {
    const Mesh& m = M();
    if (!m.built || !InRect(a) || !InRect(b)) return false;
    for (const NavMeshCircle& c : m.circles)
        if (SegmentPointDistance2(a, b, c.center) < c.radius * c.radius) return false;
    return true;
}

// The distance includes height: a point 3 above the ground whose nearest walkable spot is 4 to the
// side is 5 away. On failure hit is left untouched.
bool NavMesh::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance) {
    if (!M().built) return false;
    glm::vec2 q;
    if (!NearestWalkable(Flat(point), q)) return false;
    const glm::vec3 p = Ground(q);
    const float d = glm::length(p - point);
    if (d > maxDistance) return false;
    hit = NavMeshHit{p, d};
    return true;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    Mesh& m = M();
    glm::vec2 start, goal;
    if (!m.built || !NearestWalkable(Flat(from), start) || !NearestWalkable(Flat(to), goal)) return false;

    // The common open-ground case skips the grid. Two corners are returned even when start and
    // goal coincide, which is the number Replan asks for.
    if (IsSegmentClear(start, goal)) {
        path.corners = {Ground(start), Ground(goal)};
        path.status = NavMeshPathStatus::PathComplete;
        return true;
    }

    // A* over the free cells, eight neighbours, no cutting of blocked corners.
    int si, sj, gi, gj;
    CellOf(start, si, sj);
    CellOf(goal, gi, gj);
    const int n = m.nx * m.nz;
    const auto freeCell = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < m.nx && j < m.nz && m.free[static_cast<size_t>(CellIndex(i, j))];
    };
    // A start or goal point next to an obstacle may lie in a blocked cell: use the nearest free one.
    const auto snap = [&](const glm::vec2& p, int& i, int& j) {
        if (freeCell(i, j)) return true;
        glm::vec2 c;
        if (!NearestFreeCell(p, c)) return false;
        CellOf(c, i, j);
        return true;
    };
    if (!snap(start, si, sj) || !snap(goal, gi, gj)) return false;

    std::vector<float>& g = m.cost;
    std::vector<int>& from_ = m.cameFrom;
    // The maximum value means "not reached"; the completeness check after the search relies on it.
    g.assign(static_cast<size_t>(n), std::numeric_limits<float>::max());
    from_.assign(static_cast<size_t>(n), -1);
    std::vector<std::pair<float, int>>& open = m.open;
    open.clear();
    const auto push = [&open](float f, int cell) {
        open.emplace_back(f, cell);
        std::push_heap(open.begin(), open.end(), std::greater<>{});
    };
    const glm::vec2 goalCenter = CellCenter(gi, gj);
    // The straight distance does not exceed the cost of any grid route between the centres,
    // rounding aside, which lets the search stop once the target is popped.
    const auto h = [&](int i, int j) { return glm::length(CellCenter(i, j) - goalCenter); };
    const int s = CellIndex(si, sj), target = CellIndex(gi, gj);
    g[static_cast<size_t>(s)] = 0.0f;
    push(h(si, sj), s);
    int closest = s;
    float closestH = h(si, sj);
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>{});
        const auto [f, cur] = open.back();
        open.pop_back();
        const int ci = cur % m.nx, cj = cur / m.nx;
        const float gc = g[static_cast<size_t>(cur)];
        // A cell that gets cheaper is pushed again rather than updated in the heap. Its older
        // entry carries a larger estimate than the present cost gives, and is skipped here.
        if (f > gc + h(ci, cj) + 1e-4f) continue;
        // Remembers the expanded cell nearest to the goal, where the path ends if the target is
        // never reached.
        if (const float hc = h(ci, cj); hc < closestH) {
            closestH = hc;
            closest = cur;
        }
        if (cur == target) break;
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                if (di == 0 && dj == 0) continue;
                const int ni = ci + di, nj = cj + dj;
                if (!freeCell(ni, nj)) continue;
                // A diagonal needs both cells beside it: going from (3, 3) to (4, 4) requires (4,
                // 3) and (3, 4) to be free.
                if (di != 0 && dj != 0 && (!freeCell(ci + di, cj) || !freeCell(ci, cj + dj))) continue;
                const float step = (di != 0 && dj != 0 ? 1.41421356f : 1.0f) * m.settings.cellSize;
                const int next = CellIndex(ni, nj);
                if (gc + step < g[static_cast<size_t>(next)]) {
                    g[static_cast<size_t>(next)] = gc + step;
                    from_[static_cast<size_t>(next)] = cur;
                    push(gc + step + h(ni, nj), next);
                }
            }
    }
    const bool complete = g[static_cast<size_t>(target)] < std::numeric_limits<float>::max();
    const int end = complete ? target : closest;

    std::vector<glm::vec2>& points = m.points;
    points.clear();
    // Follows the links back from the end to the start, hence the reversal; the end centres then
    // give way to the real points.
    for (int c = end; c != -1; c = from_[static_cast<size_t>(c)]) points.push_back(CellCenter(c % m.nx, c / m.nx));
    std::reverse(points.begin(), points.end());
    points.front() = start;
    if (complete) points.back() = goal;
    // Nothing nearer than the start was reachable. Doubling the point keeps two corners, so an
    // agent gets a path of no length and stops on it.
    if (points.size() == 1 && !complete) points.push_back(points.front());

    // Straighten: from each corner, go to the farthest point still in straight sight.
    std::vector<glm::vec2>& corners = m.corners;
    corners.assign(1, points.front());
    size_t at = 0;
    while (at + 1 < points.size()) {
        // The next point is the fallback, so the loop advances each round. If points 5 and 4 are
        // hidden from point 0 but 3 is in sight, 3 becomes a corner and the look-ahead restarts
        // there.
        size_t far = at + 1;
        for (size_t k = points.size() - 1; k > at + 1; --k)
            if (IsSegmentClear(points[at], points[k])) {
                far = k;
                break;
            }
        corners.push_back(points[far]);
        at = far;
    }
    for (const glm::vec2& c : corners) path.corners.push_back(Ground(c));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

// --- agents -----------------------------------------------------------------------------

void NavMeshAgent::Awake() {
    // Without this, an agent placed away from the origin would look moved by someone else in its
    // first Update.
    _lastPosition = transform().position();
    _corners.reserve(32);  // room for the paths of a stroll: replanning allocates nothing
}

bool NavMeshAgent::isOnNavMesh() const {
    NavMeshHit hit;
    return NavMesh::SamplePosition(transform().position(), hit, 1e30f);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!NavMesh::IsBuilt()) {
        Logs().Warning("SetDestination needs an agent placed on a built navigation mesh ({name})", gameObject().name());
        _status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    _destination = target;
    // Kept even if no path is found, so a later move of the transform tries the same destination
    // again.
    _hasDestination = true;
    Replan();
    return _status != NavMeshPathStatus::PathInvalid;
}

void NavMeshAgent::Replan() {
    NavMeshPath path;
    path.corners.swap(_corners);  // the search fills the agent's own buffer
    NavMesh::CalculatePath(transform().position(), _destination, path);
    _status = path.status;
    _corners = std::move(path.corners);
    // Corner 0 is the agent's own position, so walking starts towards corner 1. The size check
    // below keeps that index valid. Speed is left alone on success, so a walking agent does not
    // restart from rest.
    _next = 1;
    _hasPath = _status != NavMeshPathStatus::PathInvalid && _corners.size() >= 2;
    if (!_hasPath) Halt();
}

void NavMeshAgent::Halt() {
    _velocity = glm::vec3(0.0f);
    _speedNow = 0.0f;
}

// Adds the way to the next corner and the legs after it, ignoring height: from (0, 0) via (3, 4)
// to (3, 10) gives 5 + 6 = 11.
float NavMeshAgent::remainingDistance() const {
    if (!_hasPath) return 0.0f;
    const glm::vec3 p = transform().position();
    float d = glm::length(Flat(_corners[_next]) - Flat(p));
    for (size_t k = _next + 1; k < _corners.size(); ++k) d += glm::length(Flat(_corners[k]) - Flat(_corners[k - 1]));
    return d;
}

// Path and destination survive, so releasing the agent resumes at the same corner, accelerating
// from zero.
void NavMeshAgent::SetIsStopped(bool stopped) {
    _stopped = stopped;
    if (stopped) Halt();
}

void NavMeshAgent::ResetPath() {
    _hasPath = false;
    _hasDestination = false;
    _corners.clear();
    Halt();
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(position, hit, 1e30f)) return false;
    transform().SetPosition(hit.position);
    // Recorded together with the transform so that the next Update does not take this move for a
    // foreign one.
    _lastPosition = hit.position;
    ResetPath();
    return true;
}

void NavMeshAgent::Update() {
    Transform& t = transform();
    glm::vec3 pos = t.position();
    if (glm::length(pos - _lastPosition) > 1e-4f) {
        // Moved by someone else: stand on the mesh there and find the way again.
        NavMeshHit hit;
        if (NavMesh::SamplePosition(pos, hit, 1e30f)) {
            pos = hit.position;
            t.SetPosition(pos);
        }
        // Updated even when no walkable point was found, so the same move is not handled again
        // every frame.
        _lastPosition = pos;
        if (_hasDestination) Replan();
    }
    if (!_hasPath || _stopped) {
        Halt();
        return;
    }
    const float dt = Time::deltaTime();
    const float remaining = remainingDistance();
    // The small floor lets an agent with a stopping distance of 0 arrive despite rounding. The
    // destination is kept, so an agent pushed away afterwards walks back.
    if (remaining <= std::max(stoppingDistance, 1e-4f)) {
        _hasPath = false;
        Halt();
        return;
    }
    // Accelerate to speed; brake so as to stop at the stopping distance.
    const float left = remaining - stoppingDistance;
    // The speed from which constant braking stops within the distance left, from v * v = 2 * a *
    // s. With acceleration 8 and 1 unit left it is 4, so a speed of 3.5 is first limited about
    // 0.77 units before the stop.
    const float brake = std::sqrt(std::max(0.0f, 2.0f * acceleration * left));
    const float want = std::min(speed, brake);
    _speedNow = _speedNow < want ? std::min(want, _speedNow + acceleration * dt) : want;
    float step = std::min(_speedNow * dt, left);
    if (_speedNow <= 0.0f || dt <= 0.0f) {
        Halt();
        return;
    }
    glm::vec3 dir(0.0f);
    // Spends the step over as many corners as it reaches: with 0.5 to go and a corner 0.2 away,
    // 0.3 is walked on the next leg. At the last corner _next stays put, so remainingDistance can
    // still index it.
    while (step > 0.0f && _next < _corners.size()) {
        const glm::vec3 target(_corners[_next].x, pos.y, _corners[_next].z);
        const glm::vec3 to = target - pos;
        const float len = glm::length(to);
        if (len > 1e-6f) dir = to / len;
        if (len <= step) {
            pos = target;
            step -= len;
            if (_next + 1 < _corners.size()) ++_next;
            else break;
        } else {
            pos += dir * step;
            step = 0.0f;
        }
    }
    t.SetPosition(pos);
    _lastPosition = pos;
    _velocity = dir * _speedNow;
    if (updateRotation && glm::length(glm::vec2(dir.x, dir.z)) > 1e-6f) {
        // quatLookAt turns -z towards its direction; the negation makes the object's +z face the
        // way it walks.
        const glm::quat goal = glm::quatLookAt(-glm::normalize(glm::vec3(dir.x, 0.0f, dir.z)), glm::vec3(0, 1, 0));
        const glm::quat now = t.rotation();
        // A quaternion and its negative are the same turn, so abs picks the shorter one, and min
        // keeps rounding from leaving the range of acos.
        const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(now, goal)))));
        const float maxTurn = angularSpeed * dt;
        // Turns by a share of the angle: 360 degrees per second over 0.02 s allows 7.2 degrees,
        // which is 0.08 of a 90 degree turn.
        t.SetRotation(angle <= maxTurn || angle < 1e-3f ? goal : glm::slerp(now, goal, maxTurn / angle));
    }
    // Checked again after moving, so an arrival shows zero velocity in the same frame and not one
    // later.
    if (remainingDistance() <= std::max(stoppingDistance, 1e-4f)) {
        _hasPath = false;
        Halt();
    }
}

} // namespace platform
