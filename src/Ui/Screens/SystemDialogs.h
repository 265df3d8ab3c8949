#pragma once
// The two dialogs the application and the sign-in use outside the game's own: the system
// error dialog (title, message, one button running the caller's action) and the modal
// waiting dialog with a title.
#include <functional>
#include <string>

#include "Ui/Base/WidgetGameBase.h"

namespace platform::ui {
class Text;
}

namespace Ui {

class DialogSystemError : public DialogBase {
public:
    static constexpr glm::vec2 ButtonSize{350.0f, 98.0f};

    void CustomCreate() override;
    // The title is plain text; the button does not close the dialog, the action decides.
    void BuildView(const std::string& title, const std::string& message, const std::string& buttonText,
                   std::function<void()> callback);
    // Taken and ignored: the dialog leaves only through its button, so an error is never
    // waved away into a half-loaded game.
    bool NotifyBackPressed() override { return true; }

    platform::ui::Text* LabelMessage() const { return _labelMessage; }
    platform::Transform* PivotButton() const { return _pivotButton; }

private:
    platform::ui::Text* _labelMessage = nullptr;
    platform::Transform* _pivotButton = nullptr;
};

class DialogThrobber : public DialogBase {
public:
    void CustomCreate() override;
    // Titled "Common_Loading".
    void BuildView();
    void BuildView(const std::string& title);
    void UpdateTitle(const std::string& title);

    platform::ui::Text* LabelLoadingTitle() const { return _labelLoadingTitle; }

private:
    platform::ui::Text* _labelLoadingTitle = nullptr;
};

} // namespace Ui
