/*
 * Replaces the services behind the widgets with fakes that a test can steer and inspect. Register
 * hands the container the same shared objects the fixture holds, so a test changes the wallet or
 * the ads through its own members. The ad manager is started after the base set-up and stopped
 * before the base tear-down. Host makes one dialog on first use, and Pivot offers its transform as
 * the parent for widgets.
 */
#pragma once
// The view layer of the screens' fixture with what the common widgets use: a wallet, the
// saved game data, the ad manager over a scripted ad service, and the analytics recorded.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/AdManager/IAdManager.h"
#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/Analytics/MultiSendAnalyticsManager.h"
#include "AppSystems/LocalProfile/GameData.h"
#include "Game/Ads/GameAdManager.h"
#include "Game/Features/Currencies/ICurrencyLogic.h"
#include "Ui/Screens/ScreensFixture.h"

namespace TestSupport {

// Holds amounts by currency and raises the change event as the real wallet does.
class FakeWallet : public Game::ICurrencyLogic {
public:
    std::map<std::string, double> amounts;
    bool HaveEnough(const std::string& id, double price) const override {
        // A currency that was never set is not enough even for a price of 0.
        auto it = amounts.find(id);
        return it != amounts.end() && it->second >= price;
    }
    void Set(const std::string& id, double value) {
        // Stored before the event is raised, so a listener that calls HaveEnough already sees the
        // new amount. Writing to amounts directly raises no event.
        amounts[id] = value;
        OnCurrencyChanged.Invoke(id, value);
    }
};

// An ad service whose availability and outcome the test sets; a show waits for Finish.
class ScriptedAds : public AppSystems::IAdManager {
public:
    bool canShow = true;
    int shows = 0;
    // Only one pair is held: a second ShowAd before Finish replaces the first one's callbacks.
    AppSystems::AdSuccessCallback pendingSuccess;
    AppSystems::AdFailCallback pendingFail;
    bool CanShowAd() override { return canShow; }
    // Counts the call whatever canShow says, and leaves the start callback uncalled.
    void ShowAd(AppSystems::AdSuccessCallback onSuccess, AppSystems::AdFailCallback onFail, AppSystems::AdStartCallback) override {
        ++shows;
        pendingSuccess = std::move(onSuccess);
        pendingFail = std::move(onFail);
    }
    void InitialPreloadAd() override {}
    void Finish(bool success) {
        // Both are moved out before either runs, so a callback may call ShowAd again and its new
        // pair is kept for the next Finish.
        auto ok = std::move(pendingSuccess);
        auto fail = std::move(pendingFail);
        if (success && ok) ok(false);
        if (!success && fail) fail(AppSystems::AdsFailedAction::Canceled, 1, "cancelled", "test");
    }
};

class RecordingAnalytics : public AppSystems::IAnalyticsBackend {
public:
    std::vector<std::string> names;
    void SendEvent(const AppSystems::AnalyticsEvent& e) override { names.push_back(e.Name()); }
    void InitSdk() override {}
};

class WidgetsFixture : public ScreensFixture {
protected:
    void SetUp() override {
        // Set before the base set-up runs, so whatever that builds from the context finds the game
        // data in place.
        context->GameData = std::make_shared<AppSystems::GameData>();
        ScreensFixture::SetUp();
        adManager->InitManager();
    }
    void TearDown() override {
        adManager->UninitManager();
        ScreensFixture::TearDown();
    }
    void Register(AppSystems::ContainerBuilder& b) override {
        // Registered under the interface type, so code that asks for the interface gets the fake.
        b.RegisterInstance<Game::ICurrencyLogic>(wallet);
        b.RegisterInstance<AppSystems::IAdManager>(ads);
        b.RegisterInstance(analytics);
        b.RegisterInstance(adManager);
    }
    // A host dialog and a pivot for widgets.
    Ui::DialogBase* Host() {
        if (!_host) {
            // The recipe must be in place before ShowDialog asks for a view of this name.
            views.recipes["WidgetsHost"] = [](platform::GameObject& go) {
                go.AddComponent<platform::ui::RectTransform>();
                go.AddComponent<HostDialog>();
            };
            _host = builder->ShowDialog<HostDialog>("WidgetsHost", Core::Client::Ui::Options::Popup, AppSystems::DialogFadeBackgroundType::None,
                                                    AppSystems::DialogAnimationType::None);
        }
        return _host;
    }
    platform::Transform* Pivot() { return &Host()->transform(); }

    std::shared_ptr<FakeWallet> wallet = std::make_shared<FakeWallet>();
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    // The order of declaration matters from here: multiSend takes the backend and analytics takes
    // the address of multiSend, and members are initialised in the order they are declared.
    std::shared_ptr<RecordingAnalytics> analyticsBackend = std::make_shared<RecordingAnalytics>();
    AppSystems::MultiSendAnalyticsManager multiSend{true, analyticsBackend};
    std::shared_ptr<AppSystems::AnalyticsEventManager> analytics = std::make_shared<AppSystems::AnalyticsEventManager>(&multiSend, context.get());
    std::shared_ptr<Game::Ads::GameAdManager> adManager = std::make_shared<Game::Ads::GameAdManager>();

private:
    struct HostDialog : Ui::DialogBase {
        void BuildView() {}
    };
    // Filled by the first Host call and reused, so widgets of one test share a parent.
    Ui::DialogBase* _host = nullptr;
};

} // namespace TestSupport
