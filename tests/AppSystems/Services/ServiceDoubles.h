/*
 * Stands in for the services behind their interfaces, leaving a trace of the calls in public
 * fields that a test reads directly. Callbacks given to the view builder are kept until the test
 * fires them or notifies the loader, whereas the time-skip effect runs its callback inside the
 * call. The doubles never clear their recorded lists, so a test with several phases has to clear
 * them or allow for earlier entries.
 */
#pragma once
// Doubles of the view, world and tutorial services: they record what the logic asked
// for, so logic tests can run headless. Any test group may include this.
#include <string>
#include <utility>
#include <vector>

#include "AppSystems/Services/TutorialServices.h"
#include "AppSystems/Services/UiServices.h"
#include "AppSystems/Services/WorldViewServices.h"

namespace AppSystems::Testing {

class ScreenLoaderDouble : public IScreenLoader {
public:
    void NotifyRealProgress(float progress) override { Progress.push_back(progress); }
    void NotifyFinishedAllTasks(bool errorHappened) override {
        Finished.push_back(errorHappened);
        // After an error the callback stays in place, so a later success can still run it.
        if (!errorHappened && OnFinish) {
            // The callback is taken out and the field emptied before the call. A second success
            // then finds nothing to run, and a callback that shows the loader again can set a new
            // OnFinish without having it wiped afterwards.
            auto finish = std::move(OnFinish);
            OnFinish = nullptr;
            finish();
        }
    }
    void SetUserId(const std::string& userId) override { UserIdText = "User ID: " + userId; }
    void SetHints(const std::vector<std::string>& hintKeys) override { Hints = hintKeys; }

    std::vector<float> Progress;
    std::vector<bool> Finished;
    std::string UserIdText;
    std::vector<std::string> Hints;
    std::function<void()> OnFinish;
};

// Calls holds one text per call, in order across all methods, with arguments after a colon, such
// as "ShowRankUp" or "ShowTimeSkip:" and the booster id.
class ViewBuilderDouble : public IViewBuilderService {
public:
    IScreenLoader& ShowScreenLoader(std::function<void()> onFinish) override {
        Calls.push_back("ShowScreenLoader");
        // The same Loader serves every call: a second one replaces the callback but keeps the
        // progress recorded so far. The returned reference lives only as long as this double.
        Loader.OnFinish = std::move(onFinish);
        return Loader;
    }
    // The unnamed third text is not recorded, so a test cannot check it here.
    void ShowSystemError(const std::string& title, const std::string& message, const std::string&,
                         std::function<void()> onButton) override {
        Calls.push_back("ShowSystemError:" + title + ":" + message);
        ErrorButton = std::move(onButton);
    }
    void ShowOfflineIncome(std::function<void()> onClose) override {
        Calls.push_back("ShowOfflineIncome");
        OfflineIncomeClose = std::move(onClose);
    }
    void ShowRankUp() override { Calls.push_back("ShowRankUp"); }
    void ShowVipOffer(const std::string& id) override { Calls.push_back("ShowVipOffer:" + id); }
    void ShowVipBoosterOffer(const std::string& id) override { Calls.push_back("ShowVipBoosterOffer:" + id); }
    void ShowHardTutorialInputBlocker() override { Calls.push_back("ShowHardTutorialInputBlocker"); }
    void CloseHardTutorialInputBlocker() override { Calls.push_back("CloseHardTutorialInputBlocker"); }
    void ShowTimeSkip(const std::string& boosterId) override { Calls.push_back("ShowTimeSkip:" + boosterId); }

    std::vector<std::string> Calls;
    ScreenLoaderDouble Loader;
    std::function<void()> ErrorButton;
    std::function<void()> OfflineIncomeClose;
};

class UnlockUiDouble : public IUnlockUiService {
public:
    // A listed tag is unlocked whatever the flag says; AllUnlocked decides the rest, so by default
    // an unlisted tag is locked.
    bool IsUnlocked(const std::string& tag) const override {
        for (const auto& t : Unlocked)
            if (t == tag) return true;
        return AllUnlocked;
    }
    std::vector<std::string> Unlocked;
    bool AllUnlocked = false;
};

class GameScreensDouble : public IGameScreensService {
public:
    void OpenLobby() override { ++LobbyOpened; }
    void ShowCurrencyFlightEffect(const std::string& currencyId, const glm::vec3& sourcePos, bool) override {
        Flights.emplace_back(currencyId, sourcePos);
    }
    int LobbyOpened = 0;
    std::vector<std::pair<std::string, glm::vec3>> Flights;
};

class CameraDouble : public ICameraService {
public:
    void SetToCurrentSettingsImmediate(bool direct) override { Calls.push_back(direct ? "Immediate:direct" : "Immediate"); }
    // Only the latest value is kept, and nothing is added to Calls.
    void SetInteractiveClickAllowed(bool allowed) override { ClickAllowed = allowed; }
    std::vector<std::string> Calls;
    bool ClickAllowed = true;
};

class TimeSkipEffectDouble : public ITimeSkipEffect {
public:
    // The peak runs at once; tests that need the delay call it themselves.
    void PlayEffect(std::function<void()> onPeak) override {
        ++Played;
        if (onPeak) onPeak();
    }
    int Played = 0;
};

// Tutorial state is set by the test: Running and CompletedGroups answer the queries, and only
// cancelling changes Running.
class HardTutorialDouble : public IHardTutorialService {
public:
    bool InProgress() const override { return Running; }
    void CancelCurrentTutorial() override {
        Running = false;
        ++Cancelled;
    }
    Core::Client::Routine SkipTutorialLine(const std::string& lineId) override { return Skip(lineId); }
    // The "*" entry in Skipped tells a skip of the whole tutorial from a skip of one line.
    Core::Client::Routine SkipTutorialCoroutine() override { return Skip("*"); }
    bool TryStartTutorial(const std::string& lineGroupId) override {
        // The attempt is noted and refused, so the calling logic has to cope with a tutorial that
        // does not start.
        StartAttempts.push_back(lineGroupId);
        return false;
    }
    bool IsTutorialLinesCompleted(const std::string& lineGroupId) const override {
        for (const auto& group : CompletedGroups)
            if (group == lineGroupId) return true;
        return false;
    }

    bool Running = false;
    std::vector<std::string> StartAttempts;
    std::vector<std::string> CompletedGroups;
    int Cancelled = 0;
    std::vector<std::string> Skipped;

private:
    // The id is taken by value because this is a coroutine: its frame then owns the text, while a
    // reference could dangle if the body were resumed after the caller's string is gone.
    Core::Client::Routine Skip(std::string lineId) {
        Skipped.push_back(std::move(lineId));
        co_return;
    }
};

} // namespace AppSystems::Testing
