#pragma once
// The generic message box: a closeable popup window with a title, a message and one or two
// buttons; a button without a click of its own closes the dialog.
#include <string>
#include <string_view>

#include "SystemUi/WidgetButton.h"
#include "Ui/Base/WidgetGameBase.h"

namespace SystemUi {

class DialogStandardWithButtons : public Ui::DialogBase {
public:
    static constexpr glm::vec2 SingleButtonSize{644.0f, 202.0f};
    static constexpr glm::vec2 FirstOfTwoButtonSize{444.0f, 202.0f};

    void CustomCreate() override;
    // Muted; the title is plain text.
    void BuildView(std::string_view title, std::string_view message, const ButtonConfig& buttonConfig);
    // The mute flag stays as it is; the title is a localisation key.
    void BuildView(std::string_view title, std::string_view message, const ButtonConfig& firstButtonConfig,
                   const ButtonConfig& secondButtonConfig);

    platform::ui::Text* Text() const { return _text; }
    platform::Transform* PivotButtons() const { return _pivotButtons; }

private:
    WidgetButton* AddButton(const ButtonConfig& config, glm::vec2 size);

    // Reused by AddButton, so a show copies no strings or callables into fresh storage.
    ButtonConfig _buttonConfig;

    platform::ui::Text* _text = nullptr;
    platform::Transform* _pivotButtons = nullptr;
};

} // namespace SystemUi
