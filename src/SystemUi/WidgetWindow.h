#pragma once
// The window frame a dialog wraps its content in: a header with the title, a close button
// and the inner container the content moves into. The content goes back to its former
// parent when the window is torn down, so it is never lost with the pooled window.
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WindowConfig.h"
#include "Ui/Base/WidgetGameBase.h"

namespace SystemUi {

class WidgetWindow : public Ui::WidgetGameBase {
public:
    static constexpr float CloseButtonSize = 150.0f;

    void CustomCreate() override;
    void CustomUninit() override;
    // ArgumentOutOfRangeException ("WrapMode") for a mode outside the three.
    void BuildView(platform::ui::RectTransform* target, const WindowConfig& config);

    const WindowConfig& Config() const { return _windowConfig; }
    platform::ui::RectTransform* ContainerInner() const { return _containerInner; }
    platform::ui::RectTransform* ContainerHeader() const { return _containerHeader; }
    platform::ui::RectTransform* ContainerHeaderImage() const { return _containerHeaderImage; }
    platform::Transform* PivotButtonClose() const { return _pivotButtonClose; }

private:
    platform::Transform* _pivotButtonClose = nullptr;
    platform::ui::RectTransform* _containerHeaderImage = nullptr;
    platform::ui::RectTransform* _containerHeader = nullptr;
    platform::ui::RectTransform* _containerInner = nullptr;
    WindowConfig _windowConfig;
    ButtonConfig _closeButtonConfig;
    platform::ui::RectTransform* _wrapTarget = nullptr;
    platform::Transform* _wrapParent = nullptr;
    glm::vec2 _templateAnchorMin{0.5f}, _templateAnchorMax{0.5f}, _templateSize{0.0f};
};

} // namespace SystemUi
