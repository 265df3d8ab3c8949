#pragma once
// The developer's panel over the game for the scene's graphics values: dragged by its header,
// an apply button and a close button.
#include <functional>

#include <glm/vec2.hpp>

#include "Ui/Base/WidgetGameBase.h"
#include "Gui/EventSystem.h"

namespace Game {
class GraphicsToolGame;
}

namespace Ui {

// The panel's grab area: reports where a press starts and where the finger drags.
class DebugInspectorDragArea : public platform::Component, public platform::ui::IPointerDownHandler, public platform::ui::IDragHandler {
public:
    std::function<void(glm::vec2)> OnDown, OnMove;
    void OnPointerDown(platform::ui::PointerEventData& e) override {
        if (OnDown) OnDown(e.position);
    }
    void OnDrag(platform::ui::PointerEventData& e) override {
        if (OnMove) OnMove(e.position);
    }
};

class DialogDebugInspector : public DialogBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();

    // Pointer positions on the screen (canvas world units).
    void HandlePointerDown(glm::vec2 pointer);
    void HandleDrag(glm::vec2 pointer);

    Game::GraphicsToolGame* GraphicsTool() const { return _graphicsTool; }
    SystemUi::WidgetButton* ButtonApply() const { return _widgetButtonApply; }
    SystemUi::WidgetButton* ButtonClose() const { return _widgetButtonClose; }

private:
    DebugInspectorDragArea* _inputReceiver = nullptr;
    platform::Transform* _pivotButtonClose = nullptr;
    platform::Transform* _pivotButtonApply = nullptr;
    SystemUi::WidgetButton* _widgetButtonClose = nullptr;
    SystemUi::WidgetButton* _widgetButtonApply = nullptr;
    Game::GraphicsToolGame* _graphicsTool = nullptr;
    glm::vec2 _offset{0.0f};
};

} // namespace Ui
