#include "SystemUi/DialogStandardWithButtons.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

namespace SystemUi {

void DialogStandardWithButtons::CustomCreate() {
    DialogBase::CustomCreate();
    if (auto* content = transform().Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    if (auto* text = transform().Find("Content/Text")) _text = text->gameObject().GetComponent<platform::ui::Text>();
    _pivotButtons = transform().Find("Content/PivotButtons");
}

void DialogStandardWithButtons::BuildView(const std::string& title, const std::string& message, const ButtonConfig& buttonConfig) {
    Mute = true;
    WrapWindow(GetCloseableConfig().SetText(title));
    if (_text) _text->SetText(message);
    AddButton(buttonConfig, SingleButtonSize);
}

void DialogStandardWithButtons::BuildView(const std::string& title, const std::string& message, const ButtonConfig& firstButtonConfig,
                                          const ButtonConfig& secondButtonConfig) {
    // A pooled dialog muted by its one-button form plays its sounds again.
    Mute = false;
    WrapWindow(GetCloseableConfig().SetLocalization(title));
    if (_text) _text->SetText(message);
    AddButton(firstButtonConfig, FirstOfTwoButtonSize);
    AddButton(secondButtonConfig, SingleButtonSize);
}

WidgetButton* DialogStandardWithButtons::AddButton(ButtonConfig config, glm::vec2 size) {
    if (!config.ActiveClick) config.ActiveClick = [this] { HandleCloseClicked(); };
    config.SetSize(size);
    return _viewBuilder->CreateButton(this, _pivotButtons, config);
}

} // namespace SystemUi
