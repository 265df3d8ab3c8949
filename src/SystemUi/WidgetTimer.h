#pragma once
// A label counting down to a point in time (telling its owner once when it has run out) or
// up since one, re-rendered every 0.2 s of game time through the time formatter.
#include <chrono>
#include <functional>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Ui/Base/WidgetGameBase.h"
#include "Gui/Graphic.h"
#include "Ui/Tools/TimeFormatter.h"


namespace SystemUi {

struct WidgetTimerConfig {
    std::chrono::system_clock::time_point TargetTime{};
    Ui::Tools::TimeFormatMode Mode = Ui::Tools::TimeFormatMode::None;
    std::function<void()> OnTimerFinished;
    bool Increasing = false;
    // The scaled game clock instead of the UTC wall clock.
    bool ScaledTime = false;

    static WidgetTimerConfig Create(std::chrono::system_clock::time_point targetTime, Ui::Tools::TimeFormatMode mode,
                                    std::function<void()> onTimerFinished = {}, bool scaledTime = false, bool increasing = false) {
        return WidgetTimerConfig{targetTime, mode, std::move(onTimerFinished), increasing, scaledTime};
    }
    static WidgetTimerConfig CreateDefault() { return WidgetTimerConfig{std::chrono::system_clock::now(), Ui::Tools::TimeFormatMode::None, {}, false, false}; }
};

class WidgetTimer : public Ui::WidgetGameBase {
public:
    static constexpr double RefreshSeconds = 0.2;

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(const WidgetTimerConfig& config) { SetTimer(config); }
    void BuildView() {}
    void SetTimer(const WidgetTimerConfig& config);
    void StopTimer();
    void SetDataIncreasing(std::chrono::system_clock::time_point targetTime, Ui::Tools::TimeFormatMode mode);
    platform::ui::Text* Label() const { return _labelTimer; }

protected:
    AppSystems::GameContext* _gameContext = nullptr;
    DRAVOLT_VIEW_INJECT(Ui::WidgetGameBase, _gameContext)

private:
    Core::Client::Routine CountDown(std::function<void()> onFinished);
    Core::Client::Routine CountUp();
    std::chrono::system_clock::time_point Now() const;
    void Render(Helpers::TimeSpan span);

    platform::ui::Text* _labelTimer = nullptr;
    Ui::Tools::TimeFormatMode _mode = Ui::Tools::TimeFormatMode::None;
    std::chrono::system_clock::time_point _targetTime{};
    bool _scaledTime = false;
};

} // namespace SystemUi
