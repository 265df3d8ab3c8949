#pragma once
// The game's ad manager over a system ad service the test completes or fails, bound
// in a child of the session's scope (where the features look for it).
#include <memory>
#include <vector>

#include "AppSystems/AdManager/IAdManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Game/Ads/GameAdManager.h"

namespace Game::Testing {

class AdServiceDouble : public AppSystems::IAdManager {
public:
    bool CanShowAd() override { return true; }
    void ShowAd(AppSystems::AdSuccessCallback onSuccess, AppSystems::AdFailCallback onFail,
                AppSystems::AdStartCallback) override {
        Pending.push_back({std::move(onSuccess), std::move(onFail)});
    }
    void InitialPreloadAd() override {}

    // The oldest show ends with its reward, or without.
    void Complete() {
        auto show = Take();
        show.Success(false);
    }
    void Fail() {
        auto show = Take();
        show.Failure(AppSystems::AdsFailedAction::Canceled, -120, "closed", "Fake");
    }

    struct Show {
        AppSystems::AdSuccessCallback Success;
        AppSystems::AdFailCallback Failure;
    };
    std::vector<Show> Pending;

private:
    Show Take() {
        Show show = std::move(Pending.front());
        Pending.erase(Pending.begin());
        return show;
    }
};

struct RewardedAdScope {
    RewardedAdScope() {
        AppSystems::DependencyScope::AddGameChildScope([this](AppSystems::ContainerBuilder& b) {
            b.RegisterInstance<AppSystems::IAdManager>(Service);
            b.RegisterInstance(Ads);
        });
        Ads->InitManager();
    }
    ~RewardedAdScope() { Ads->UninitManager(); }
    std::shared_ptr<AdServiceDouble> Service = std::make_shared<AdServiceDouble>();
    std::shared_ptr<Ads::GameAdManager> Ads = std::make_shared<Ads::GameAdManager>();
};

} // namespace Game::Testing
