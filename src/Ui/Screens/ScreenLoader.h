#pragma once
// The screen under the loading pipeline: a percentage and a bar that glide toward the real
// progress, the player's id once it is known and a loading hint that changes every 15 s.
// The finish action runs only after every task ended well and the real progress is shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Loader/SystemViews.h"
#include "Ui/Base/WidgetGameBase.h"

namespace Core::Client {
class ScreenSleepTimeoutManager;
}
namespace platform::ui {
class Text;
class Slider;
} // namespace platform::ui

namespace Ui {

class ScreenLoader : public ScreenBase, public AppSystems::IScreenLoader {
public:
    static constexpr float HintPeriodSeconds = 15.0f;
    static constexpr float SliderFollowRate = 4.0f;

    // How fast the shown progress follows the real one (template data).
    float _speedMultiplier = 20.0f;

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(std::function<void()> onLoadingFinished);

    void NotifyRealProgress(float progress) override { _realProgress = progress; }
    void NotifyFinishedAllTasks(bool errorHappened) override;
    void SetUserId(const std::string& userId) override;
    void SetHints(const std::vector<std::string>& hints) override;

    float DisplayedProgress() const { return _displayedProgress; }
    platform::ui::Text* LabelProgress() const { return _labelProgress; }
    platform::ui::Slider* SliderProgress() const { return _sliderProgress; }
    platform::ui::Text* LabelUserId() const { return _labelUserId; }
    platform::ui::Text* LabelHint() const { return _labelHint; }
    platform::GameObject* HintPanel() const { return _goHint; }

    void InjectViewFields(const AppSystems::LifetimeScope& scope) override;

private:
    void ShowValue(float value);
    void ShowNextHint();
    Core::Client::Routine ProgressRoutine();
    Core::Client::Routine HintRoutine();

    Core::Client::ScreenSleepTimeoutManager* _sleepTimeoutManager = nullptr;
    std::shared_ptr<Core::Client::ScreenSleepTimeoutManager> _sleepTimeoutHolder;
    platform::ui::Text* _labelProgress = nullptr;
    platform::ui::Slider* _sliderProgress = nullptr;
    platform::ui::Text* _labelUserId = nullptr;
    platform::ui::Text* _labelHint = nullptr;
    platform::GameObject* _goHint = nullptr;

    float _displayedProgress = 0.0f;
    float _realProgress = 0.0f;
    bool _realFinishedSuccessfully = false;
    std::function<void()> _onLoadingFinished;
    std::vector<std::string> _hints;
    size_t _currentHintIndex = 0;
};

} // namespace Ui
