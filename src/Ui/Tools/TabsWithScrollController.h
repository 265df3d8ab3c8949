#pragma once
// Tools views compose: a tab strip whose tabs each own a panel with an optional vertical
// scroll view, the speech bubble's typer that reveals a line character by character, and
// scene objects shown only while the current state is their key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/Events/GameEvent.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"

namespace AppSystems {
class ViewBuilderManager;
class LocalizationManager;
} // namespace AppSystems

namespace Ui {

class WidgetGameBase;
class WidgetTabButton;

struct TabContainer {
    platform::ui::RectTransform* PivotMainContainer = nullptr;
    bool UseScroll = false;
    platform::ui::ScrollRect* ScrollRect = nullptr;
    platform::ui::RectTransform* PivotContent = nullptr;
    ::Ui::WidgetTabButton* WidgetTabButton = nullptr;
    platform::ui::Button* Button = nullptr;
};

class TabsWithScrollController : public platform::Component {
public:
    std::vector<TabContainer> _tabContainers;
    Core::Client::GameEvent<> OnTabChanged;

    void Init(AppSystems::ViewBuilderManager& viewBuilder, WidgetGameBase& parent, Core::Client::ProcessAggregator& processAggregator);
    void SetTabActive(int tabIndex, bool immediate);
    void ScrollTabInFrame(int tabIndex, float value);
    void ScrollToVerticalNormalizedPosition(int tabIndex, float position, std::function<void()> onComplete, float duration = 0.5f);
    void RebuildContentLayoutsImmediate();
    void SetTabAlertActive(int tabIndex, bool active);
    bool GetTabState(int tabIndex) const;
    platform::ui::RectTransform* GetTabContentContainer(int tabIndex) const { return Tab(tabIndex).PivotContent; }
    const TabContainer& GetTabContainer(int tabIndex) const { return Tab(tabIndex); }
    int CurrentTabIndex() const { return _currentTabIndex; }
    void Uninit();

private:
    // Indexes outside the template's tabs raise out-of-range.
    const TabContainer& Tab(int tabIndex) const { return _tabContainers.at(static_cast<size_t>(tabIndex)); }
    int _currentTabIndex = -1;
    Core::Client::ProcessAggregator* _processAggregator = nullptr;
};

class SpeechTyper {
public:
    // Takes the localisation and a scheduler of its own from the current game scope.
    SpeechTyper(platform::ui::Text* labelSpeech, float symbolsPerSecond);
    ~SpeechTyper();
    SpeechTyper(const SpeechTyper&) = delete;
    SpeechTyper& operator=(const SpeechTyper&) = delete;

    void SetNextSpeech(const std::string& labelKey);
    // True when a reveal was running: it is stopped and the whole line shown.
    bool TryStopAndFinalize();
    bool IsFinished() const { return !_textRevealProcessor; }
    void Uninit();

private:
    Core::Client::Routine Reveal();
    void ShowAll();

    AppSystems::LocalizationManager* _localization = nullptr;
    std::shared_ptr<Core::Client::ProcessAggregator> _processAggregator;
    platform::ui::Text* _labelSpeech;
    float _symbolsPerSecond;
    Core::Client::CoroutineProcessorPtr _textRevealProcessor;
};

template <class T>
struct SceneObjectState {
    T key{};
    platform::GameObject* sceneObject = nullptr;
    void Update(const T& currentState) const {
        if (sceneObject) sceneObject->SetActive(key == currentState);
    }
};

struct SceneObjectStateResources {
    std::string Key;
    platform::GameObject* SceneObject = nullptr;
};

} // namespace Ui
