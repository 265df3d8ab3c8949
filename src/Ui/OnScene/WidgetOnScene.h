#pragma once
// Widgets that stand over objects of the world: each frame, after the camera has moved
// (routine order MoveUi), the widget is placed where its world point shows on screen and
// scaled with the camera's zoom, so it keeps its size relative to the world.
#include <vector>

#include <glm/vec3.hpp>

#include "Core/Client/Coroutines/ICoroutineProcessor.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Game/GameCamera/CameraAreaSettings.h"
#include "Ui/Base/WidgetGameBase.h"

namespace Ui {

// Every T on the object and below it, inactive children included, depth first.
template <class T>
void CollectInChildren(const platform::Transform& root, std::vector<T*>& out) {
    for (T* t : root.gameObject().GetComponents<T>()) out.push_back(t);
    for (const platform::Transform* child : root.children()) CollectInChildren(*child, out);
}

class WidgetOnSceneBase : public WidgetGameBase {
public:
    // The camera size at which a widget shows at its template size.
    static constexpr float ReferenceOrthographicSize = 56.0f;

    // Only for an orthographic main camera: uniform scale reference / size (1 with a
    // constant scale), times the multiplier.
    void AdjustScale();

    // Template settings.
    bool _constantScale = false;
    float _scaleMultiplier = 1.0f;

protected:
    void CustomUninit() override;
    virtual Core::Client::Routine FollowTarget() = 0;
    // (Re)starts the follow routine and places the widget at once.
    void StartFollowing();
    // The anchored position in the parent's rectangle where the world point shows, and the scale.
    void PlaceAt(const glm::vec3& world);

    Game::CamerasHolder* _camerasHolder = nullptr;
    DRAVOLT_VIEW_INJECT(WidgetGameBase, _camerasHolder)

private:
    Core::Client::CoroutineProcessorPtr _follow;
};

// Follows a world object's transform (plus an offset).
class WidgetOnSceneLockedOnTransformBase : public WidgetOnSceneBase {
public:
    void InitOnSceneBase(const platform::Transform* pivot);
    void ChangePivot(const platform::Transform* pivot, const glm::vec3& offset);
    glm::vec3 WorldPoint() const;

protected:
    Core::Client::Routine FollowTarget() override;

    glm::vec3 _offset{0.0f};
    const platform::Transform* _pivot = nullptr;
};

// Stays over a fixed world point.
class WidgetOnSceneLockedOnPositionBase : public WidgetOnSceneBase {
public:
    void InitOnSceneBase(const glm::vec3& pivot);
    void ChangePivot(const glm::vec3& pivot) { _pivot = pivot; }
    glm::vec3 WorldPoint() const { return _pivot; }

protected:
    Core::Client::Routine FollowTarget() override;

    glm::vec3 _pivot{0.0f};
};

} // namespace Ui
