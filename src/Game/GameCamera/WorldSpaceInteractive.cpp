/*
 * Holds a tap callback with or without the hit point and calls the kind set by the latest Init; a
 * callback of the other kind stays stored but is not called.
 */
#include "Game/GameCamera/WorldSpaceInteractive.h"

namespace Game {

void WorldSpaceInteractive::Init(std::function<void(const glm::vec3&)> onClickWithPoint) {
    _onClickWithPoint = std::move(onClickWithPoint);
    _usePoint = true;
}

void WorldSpaceInteractive::Init(std::function<void()> onClick) {
    _onClick = std::move(onClick);
    _usePoint = false;
}

void WorldSpaceInteractive::NotifyClicked(const glm::vec3& point) {
    if (_usePoint) {
        if (_onClickWithPoint) _onClickWithPoint(point);
    } else if (_onClick) {
        _onClick();
    }
}

} // namespace Game
