#pragma once
#include <string>

#include "Definitions/Common/CommonValues.h"

namespace Definitions::Camera {

// A scripted camera move of a tutorial step.
struct CameraZoomAndFollowProcessDef {
    float StartDelay = 0;
    // Tutorial target id; used when UsePosition is false.
    std::string TargetId;
    bool UsePosition = false;
    Common::Vector3Def Position;
    float ZoomValue = 0;
    float ZoomTime = 0;
    float FollowTime = 0;
    bool PreventInterruption = false;
    DRAVOLT_FIELDS(CameraZoomAndFollowProcessDef, StartDelay, TargetId, UsePosition, Position, ZoomValue, ZoomTime,
                   FollowTime, PreventInterruption)
};

} // namespace Definitions::Camera
