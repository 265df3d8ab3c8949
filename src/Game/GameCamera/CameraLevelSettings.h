#pragma once
// The level's camera block: the "Camera" marker of the level scene carries, beside its
// view settings, "Controller" (the feel of the manual camera) and "LevelArea" (how the
// level's camera area is laid around the base):
//   "Controller": { "InertiaFade": 5, "InertiaVelocityLimit": 1.5, "UseSpring": true,
//                   "SpringLength": 4, "MovementLerpSpeed": 10, "MultitouchSpeed": 0.04,
//                   "InteractiveLayers": ["Default", "Interactive"],
//                   "ScrollCurve": [[0, 0], [0.5, 0.5], [1, 1]] },
//   "LevelArea":  { "StartPosition": [x, y, z], "CenterOffset": [x, z], "BottomOffset": 5.9,
//                   "SizeExtraTop": 8, "SizeExtraBottom": 24 }
// The area's start rotation is the marker's "Pitch" and "Yaw". Members left out keep
// their defaults; a member of the wrong shape or an unknown one is a FormatException
// naming the object and the member.
#include "Game/GameCamera/CameraController.h"
#include "Game/GameCamera/CameraSettingsProvider.h"
#include "Json/TypeRegistry.h"

namespace Game {

class CameraLevelSettings {
public:
    // The level's provider: on the level's camera marker object, set from its block, or on
    // `fallbackHost` with the defaults when the scene holds no camera marker. The block's
    // controller settings go to `controller` when given. Asking again returns the same one.
    static LevelCameraSettingsProvider* SetUpLevelProvider(platform::GameObject& fallbackHost, CameraController* controller);

    static void ReadController(const platform::json::Json& block, const std::string& place, CameraController& controller);
    static void ReadLevelArea(const platform::json::Json& settings, const std::string& place,
                              LevelCameraSettingsProvider& provider);
};

} // namespace Game
