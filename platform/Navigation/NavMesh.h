#pragma once
// Walking on the ground: one flat walkable rectangle at a height, with round obstacles
// (the footprints of the scene's objects) cut out, widened by the agents' radius.
//   platform::NavMesh::Build({.center = {0, 0, 0}, .size = {120, 120}}, obstacles);
//   agentObject->AddComponent<platform::NavMeshAgent>()->SetDestination({10, 0, 4});
// Paths are searched on a grid of cells and then straightened against the exact circles,
// so agents walk straight lines between the corners of a path and never cut an obstacle.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "Scene/GameObject.h"

namespace platform {

struct NavMeshBuildSettings {
    glm::vec3 center{0.0f};      // middle of the walkable rectangle; its y is the ground height
    glm::vec2 size{100.0f};      // x and z extent
    float cellSize = 0.5f;       // path search resolution
    float agentRadius = 0.5f;    // obstacles are widened by this much
};

// A round obstacle on the ground: centre (x, z) and radius.
struct NavMeshCircle {
    glm::vec2 center{0.0f};
    float radius = 0.0f;
};

struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = 0.0f;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

// The footprint of a scene object that agents walk around: a circle of `radius`
// (times the object's larger horizontal scale) around the object's position.
class NavMeshObstacle : public Component {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius < 0.0f ? -radius : radius; }
    NavMeshCircle Footprint() const;

private:
    float _radius = 1.0f;
};

class NavMesh {
public:
    static void Build(const NavMeshBuildSettings& settings, std::span<const NavMeshCircle> obstacles);
    // Build with the footprints of every active NavMeshObstacle of the scene.
    static void BuildFromScene(const NavMeshBuildSettings& settings);
    static void Clear();
    static bool IsBuilt();
    static const NavMeshBuildSettings& Settings();

    // The nearest walkable point within maxDistance of `point`; false when there is none.
    static bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance);
    // The way from one point to another, both first taken to their nearest walkable points.
    // A target that cannot be reached gives the way to the reachable point nearest to it
    // (PathPartial); no mesh, or nothing walkable, gives PathInvalid. True unless invalid.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
    // Whether an agent may stand at the point (x, z), and walk straight from a to b.
    static bool IsWalkable(const glm::vec2& point);
    static bool IsSegmentClear(const glm::vec2& a, const glm::vec2& b);
    // The path search's grid: cells of cellSize from the rectangle's low corner, a cell free
    // when its centre is walkable (false outside the grid or without a mesh).
    static bool IsCellFree(int i, int j);
};

// Walks its object along paths on the NavMesh. Speed, acceleration and angular speed
// (degrees per second) follow the usual meaning; the agent brakes to stop at
// stoppingDistance from its destination, and its velocity is exactly zero once stopped.
// A move of the transform by anyone else (for example while the agent was disabled) is a
// warp: the agent takes the nearest walkable point and keeps heading for its destination.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 360.0f;
    float stoppingDistance = 0.0f;
    bool updateRotation = true;

    // False (with a warning) when the agent is not on a mesh.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 destination() const { return _destination; }
    bool hasPath() const { return _hasPath; }
    NavMeshPathStatus pathStatus() const { return _status; }
    const std::vector<glm::vec3>& pathCorners() const { return _corners; }
    // Along the path to its end (0 without a path).
    float remainingDistance() const;
    glm::vec3 velocity() const { return _velocity; }
    bool isStopped() const { return _stopped; }
    void SetIsStopped(bool stopped);
    void ResetPath();
    // Moves the agent to the nearest walkable point of `position` at once, dropping its path.
    bool Warp(const glm::vec3& position);
    bool isOnNavMesh() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Replan();
    void Halt();

    glm::vec3 _destination{0.0f};
    glm::vec3 _lastPosition{0.0f};
    glm::vec3 _velocity{0.0f};
    float _speedNow = 0.0f;
    std::vector<glm::vec3> _corners;
    size_t _next = 0;
    bool _hasPath = false;
    bool _hasDestination = false;
    bool _stopped = false;
    NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
};

} // namespace platform
