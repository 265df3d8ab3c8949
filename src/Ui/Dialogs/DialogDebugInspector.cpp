/*
 * Runs a draggable panel that applies the scene's graphics values on request. CustomCreate finds
 * the layout parts and connects the drag area, then BuildView looks up the graphics tool and adds
 * the buttons. A press must come before a drag, since it records the offset that later moves
 * subtract.
 */
#include "Ui/Dialogs/DialogDebugInspector.h"

#include "SystemUi/SystemUiViewBuilder.h"
#include "GameGraphicTool/Runtime/GraphicsToolGame.h"
#include "Ui/Screens/ScreenParts.h"

namespace Ui {

void DialogDebugInspector::CustomCreate() {
    DialogBase::CustomCreate();
    if (auto* container = transform().Find("Container")) SetContainer(platform::ui::RectTransform::Of(*container));
    _inputReceiver = ScreenParts::FindOrAdd<DebugInspectorDragArea>(transform(), "Container/InputReceiver");
    if (_inputReceiver) {
        _inputReceiver->OnDown = [this](glm::vec2 pointer) { HandlePointerDown(pointer); };
        _inputReceiver->OnMove = [this](glm::vec2 pointer) { HandleDrag(pointer); };
    }
    _pivotButtonClose = transform().Find("Container/PivotButtonClose");
    _pivotButtonApply = transform().Find("Container/PivotButtonApply");
}

void DialogDebugInspector::BuildView() {
    _graphicsTool = platform::GameObject::FindObjectOfType<Game::GraphicsToolGame>();
    if (_container) _container->SetAnchoredPosition({0.0f, 0.0f});
    _widgetButtonClose = SystemUi::CreateButton(*_viewBuilder, this, _pivotButtonClose, SystemUi::ButtonConfig::CreateNoBackground().SetImage("Button_Close"));
    SetDialogCloseButton(_widgetButtonClose);
    _widgetButtonApply = SystemUi::CreateButton(*_viewBuilder, this, _pivotButtonApply, SystemUi::ButtonConfig::CreateGreen().SetLocalization("Common_Ok").SetActiveClick([this] {
        // The member is read at click time, so the button does nothing when the scene has no
        // graphics tool.
        if (_graphicsTool) _graphicsTool->ApplyAll();
    }));
}

void DialogDebugInspector::CustomUninit() {
    _graphicsTool = nullptr;
    _widgetButtonClose = _widgetButtonApply = nullptr;
    DialogBase::CustomUninit();
}

// The grab offset and the move are taken in one space (the canvas world), so the panel keeps
// its place under the finger however its parent is placed or scaled.
void DialogDebugInspector::HandlePointerDown(glm::vec2 pointer) {
    // With the panel at (100, 200), a press at (130, 250) stores (30, 50); a drag to (180, 260)
    // then puts the panel at (150, 210).
    if (_container) _offset = pointer - glm::vec2(_container->transform().position());
}

void DialogDebugInspector::HandleDrag(glm::vec2 pointer) {
    if (!_container) return;
    const glm::vec2 place = pointer - _offset;
    // Sets the world z to 0 on each move, whatever it was before.
    _container->transform().SetPosition({place.x, place.y, 0.0f});
}

} // namespace Ui
