/*
 * Builds one part per readable amount, pins the group to a world point, then starts its animation
 * and fade. Both BuildView overloads run the same three steps and differ in where the point comes
 * from. The fade tween is tagged with the widget's address, which lets Play and CustomUninit
 * cancel it without holding a handle.
 */
#include "Ui/OnScene/WidgetResourceOnScene.h"

#include "Animation/Animator.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Gui/Canvas.h"
#include "Tween/Tween.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/OnScene/OnSceneViewBuilder.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"

namespace Ui {

void WidgetResourceOnScene::CustomCreate() {
    if (auto* content = transform().Find("Content")) {
        _animator = content->gameObject().GetComponent<platform::Animator>();
        _canvasGroup = content->gameObject().GetComponent<platform::ui::CanvasGroup>();
    }
    _pivotResources = transform().Find("Content/PivotResources");
    // Without the named pivot, the parts hang directly under the widget.
    if (!_pivotResources) _pivotResources = &transform();
}

void WidgetResourceOnScene::CustomUninit() {
    // The tween writes to the canvas group, so it is stopped before the base teardown.
    platform::tween::Tweens::Kill(this);
    _parts.clear();
    WidgetOnSceneLockedOnPositionBase::CustomUninit();
}

void WidgetResourceOnScene::BuildView(const ResourceAmounts& resources, const std::string& miningPointId) {
    CreateParts(resources);
    const auto* view = _miningPointsViewController->FindView(miningPointId);
    if (!view)
        throw platform::KeyNotFoundException("The given key '" + miningPointId + "' was not present in the dictionary.");
    // The position is read once here, so the pop-up does not follow a ship stop that moves later.
    InitOnSceneBase(view->GetShipPosition());
    Play();
}

void WidgetResourceOnScene::BuildView(const ResourceAmounts& resources, const glm::vec3& position) {
    CreateParts(resources);
    InitOnSceneBase(position);
    Play();
}

void WidgetResourceOnScene::CreateParts(const ResourceAmounts& resources) {
    _parts.clear();
    for (const auto& [resourceId, amount] : resources) {
        // Tests the shown text rather than the number, so an amount that formats as "0" gets no
        // part even if it is above zero.
        if (Tools::ScientificNotation::ShowPossession(amount) == "0") continue;
        _parts.push_back(CreateResourceOnScenePart(*_viewBuilder, this, _pivotResources, resourceId, amount));
    }
}

void WidgetResourceOnScene::Play() {
    if (_animator) {
        _animator->Play(_animator->controller() ? _animator->controller()->DefaultState : std::string());
        _animator->SetTrigger(Start);
    }
    if (_canvasGroup) {
        // An earlier fade would go on lowering the alpha set on the next line. With the default
        // settings, alpha holds at 1 for 0.55 and reaches 0 at 0.9.
        platform::tween::Tweens::Kill(this);
        _canvasGroup->SetAlpha(1.0f);
        platform::tween::DOFade(*_canvasGroup, 0.0f, _fadeDuration)->SetDelay(_fadeDelay)->SetId(this);
    }
}

// ---- WidgetResourceOnScenePart ----

void WidgetResourceOnScenePart::CustomCreate() {
    _labelName = ScreenParts::Find<platform::ui::Text>(transform(), "Label");
    _imageResourceIcon = ScreenParts::Find<platform::ui::Image>(transform(), "Icon");
}

void WidgetResourceOnScenePart::BuildView(const std::string& resourceId, double count) {
    // Without definitions the icon keeps the template's sprite, while the amount is still written.
    if (_imageResourceIcon && _gameContext->Defs)
        _imageResourceIcon->SetSpriteName(UiHelper::GetIconSpriteNameForResource(*_gameContext->Defs, resourceId));
    if (_labelName) _labelName->SetText(Tools::ScientificNotation::ShowPossession(count));
}

} // namespace Ui
