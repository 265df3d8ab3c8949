#pragma once
// The short pop-up of collected amounts over the world: one part per resource whose
// amount reads as more than "0", over a mining point's ship stop or a given point. Its
// template's animation makes it rise and fade; the screen that made it removes it.
#include <string>
#include <utility>
#include <vector>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/GameView/MiningPoints/MiningPointsViewController.h"
#include "Gui/Graphic.h"
#include "Ui/OnScene/WidgetOnScene.h"

namespace platform {
class Animator;
class CanvasGroup;
} // namespace platform

namespace Ui {

class WidgetResourceOnScenePart;

class WidgetResourceOnScene : public WidgetOnSceneLockedOnPositionBase {
public:
    using ResourceAmounts = std::vector<std::pair<std::string, double>>;
    static constexpr const char* Start = "Start";

    void CustomCreate() override;
    void CustomUninit() override;
    // Over the ship stop of that mining point's view; an id without a view raises
    // KeyNotFoundException.
    void BuildView(const ResourceAmounts& resources, const std::string& miningPointId);
    void BuildView(const ResourceAmounts& resources, const glm::vec3& position);

    const std::vector<WidgetResourceOnScenePart*>& Parts() const { return _parts; }

    // Template parts and settings.
    platform::Animator* _animator = nullptr;
    platform::Transform* _pivotResources = nullptr;
    // The fade the animator cannot do: alpha 1 to 0 over the last share of the rise.
    float _fadeDelay = 0.55f;
    float _fadeDuration = 0.35f;

private:
    void CreateParts(const ResourceAmounts& resources);
    void Play();

    std::vector<WidgetResourceOnScenePart*> _parts;
    platform::ui::CanvasGroup* _canvasGroup = nullptr;
    Game::MiningPointsViewController* _miningPointsViewController = nullptr;
    DRAVOLT_VIEW_INJECT(WidgetOnSceneLockedOnPositionBase, _miningPointsViewController)
};

class WidgetResourceOnScenePart : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView(const std::string& resourceId, double count);

    // Template parts, bound by child name.
    platform::ui::Text* _labelName = nullptr;
    platform::ui::Image* _imageResourceIcon = nullptr;

private:
    AppSystems::GameContext* _gameContext = nullptr;
    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext)
};

} // namespace Ui
