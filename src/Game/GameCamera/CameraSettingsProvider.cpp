/*
 * Produces the records that bound the camera's movement and zoom. The level's provider gathers the
 * open mining points, takes their bounding box on the ground plane and derives the centre, the two
 * movement rectangles and the zoom range from it in a new record. The loot-box provider keeps one
 * record and only refreshes its zero point.
 */
#include "Game/GameCamera/CameraSettingsProvider.h"

#include <algorithm>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Scene/SceneMarker.h"

namespace Game {

// The product applies right to left: roll about z first, then pitch about x, then yaw about y.
// With (50, 45, 0) the view is tilted by 50 degrees and then turned by 45 about the vertical axis.
// Another order would give another view for the same angles.
glm::quat EulerRotation(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return y * x * z;
}

namespace {

// The first live marker of that kind wins; without one the origin serves as the centre.
glm::vec3 StockBuildingPosition() {
    for (auto* marker : platform::GameObject::FindObjectsOfType<platform::SceneMarker>())
        if (marker->Kind == "StockBuilding" && !marker->gameObject().IsDestroyed()) return marker->transform().position();
    return glm::vec3(0.0f);
}

} // namespace

std::shared_ptr<CameraAreaSettings> LevelCameraSettingsProvider::GetSettings() {
    // Reset and resolved again on each call, so a pointer from an earlier game scope is not reused
    // when there is no scope now.
    _miningPointsViewController = nullptr;
    if (const auto& scope = AppSystems::DependencyScope::Game())
        _miningPointsViewController = scope->TryResolve<IMiningPointsCameraArea>().get();
    if (!_miningPointsViewController) return nullptr;
    // The buffer is a member reused between calls, so positions of the previous call must go
    // first.
    _points.clear();
    _miningPointsViewController->GetOpenMiningPointPositions(_points);
    return BuildArea(_points, _miningPointsViewController->GetMiningPointsCount(),
                     _points.empty() ? StockBuildingPosition() : glm::vec3(0.0f));
}

std::shared_ptr<CameraAreaSettings> LevelCameraSettingsProvider::BuildArea(const std::vector<glm::vec3>& points,
                                                                           int pointsCount,
                                                                           const glm::vec3& fallbackCentre) const {
    // No point has no bounding box: the area then stands around the stock building.
    glm::vec2 lo(fallbackCentre.x, fallbackCentre.z), hi = lo;
    if (!points.empty()) {
        // The box starts from the first point instead of the fallback centre, which would
        // otherwise stretch it towards a place that is not a point.
        lo = hi = glm::vec2(points.front().x, points.front().z);
        for (const auto& p : points) {
            lo = glm::min(lo, glm::vec2(p.x, p.z));
            hi = glm::max(hi, glm::vec2(p.x, p.z));
        }
    }
    // World x and z are kept in the x and y of the 2D vectors. Points from x = 10 to x = 30 give a
    // size of 20 and a middle of 20, which the default offset of -29.7 moves to -9.7.
    const glm::vec2 size = hi - lo;
    const float cx = lo.x + size.x / 2.0f + _centerOffset.x;
    const float cz = lo.y + size.y / 2.0f + _centerOffset.y;

    auto area = std::make_shared<CameraAreaSettings>();
    area->AreaZeroPoint = glm::vec3(cx, 0.0f, cz);
    // The rectangles' centres are offsets from the zero point, so the limits surround
    // the base itself (not twice its coordinates).
    area->BottomRect = CameraMovementRect(glm::vec3(_bottomOffset, BottomHeight, _bottomOffset),
                                          size + glm::vec2(_sizeExtraBottom));
    area->TopRect = CameraMovementRect(glm::vec3(0.0f, TopHeight, 0.0f), size + glm::vec2(_sizeExtraTop));
    area->StartRotation = EulerRotation(_startRotation);
    area->StartPosition = _startPosition;
    area->IsOrthographic = true;
    area->StartOrthographicSize = MinSize;
    area->MinOrthographicSize = MinSize;
    // The share of open points widens the zoom: 3 of 12 give 0.25 and a largest size of 10 + 20 *
    // 0.25 = 15. A count of zero skips the division and leaves no zoom range, and the clamp caps
    // the size at 30.
    const float share = pointsCount > 0
                            ? std::clamp(static_cast<float>(points.size()) / static_cast<float>(pointsCount), 0.0f, 1.0f)
                            : 0.0f;
    area->MaxOrthographicSize = MinSize + SizeGrowth * share;
    return area;
}

std::shared_ptr<CameraAreaSettings> LootBoxOpeningCameraSettingsProvider::GetSettings() {
    // The record is shared, so callers still holding it from an earlier call see the new zero
    // point too.
    _areaSettings->AreaZeroPoint = transform().position();
    return _areaSettings;
}

} // namespace Game
