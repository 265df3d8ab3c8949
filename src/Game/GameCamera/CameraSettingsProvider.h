#pragma once
// Where camera areas come from. The level's provider builds its area anew on every call
// around the mining points the player owns or can buy next, so the map grows with each
// unlock; the loot-box opening scene places a fixed area.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Game/GameCamera/CameraAreaSettings.h"
#include "Scene/GameObject.h"

namespace Game {

class CameraSettingsProvider : public platform::Component {
public:
    // The area, or null when it cannot be built now.
    virtual std::shared_ptr<CameraAreaSettings> GetSettings() = 0;
};

// What the level's camera area is built around; the mining points' view controller
// answers it (bound in the level view scope under this interface).
class IMiningPointsCameraArea {
public:
    virtual ~IMiningPointsCameraArea() = default;
    // Ground positions of the points that are unlocked or available for unlock, in the
    // controller's order (the position of each point's footprint).
    virtual void GetOpenMiningPointPositions(std::vector<glm::vec3>& positions) const = 0;
    // Every mining point view of the level.
    virtual int GetMiningPointsCount() const = 0;
};

class LevelCameraSettingsProvider : public CameraSettingsProvider {
public:
    static constexpr float BottomHeight = 40.0f;
    static constexpr float TopHeight = 50.0f;
    static constexpr float MinSize = 10.0f;
    static constexpr float SizeGrowth = 20.0f;

    std::shared_ptr<CameraAreaSettings> GetSettings() override;
    // The area for these points out of `pointsCount`; with no point at all, the area
    // stands around `fallbackCentre` (the stock building).
    std::shared_ptr<CameraAreaSettings> BuildArea(const std::vector<glm::vec3>& points, int pointsCount,
                                                  const glm::vec3& fallbackCentre) const;

    // Scene settings (the level's camera block).
    glm::vec3 _startPosition{-23.7f, 40.0f, -23.7f};
    glm::vec3 _startRotation{50.0f, 45.0f, 0.0f};  // Euler degrees
    glm::vec2 _centerOffset{-29.7f, -29.7f};
    float _bottomOffset = 5.9f;
    float _sizeExtraTop = 8.0f;
    float _sizeExtraBottom = 24.0f;

private:
    IMiningPointsCameraArea* _miningPointsViewController = nullptr;
    std::vector<glm::vec3> _points;
};

class LootBoxOpeningCameraSettingsProvider : public CameraSettingsProvider {
public:
    LootBoxOpeningCameraSettingsProvider() : _areaSettings(std::make_shared<CameraAreaSettings>()) {}
    // The same record every time, its zero point following this object.
    std::shared_ptr<CameraAreaSettings> GetSettings() override;
    CameraAreaSettings& AreaSettings() { return *_areaSettings; }

private:
    std::shared_ptr<CameraAreaSettings> _areaSettings;
};

} // namespace Game
