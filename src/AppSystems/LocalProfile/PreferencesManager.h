#pragma once
// The client's own small preference records outside the profile: the developer
// launch options of the login panel.
#include <memory>

#include "AppSystems/Loader/LaunchSettings.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Core/Client/Preferences/PreferencesWrapper.h"

namespace AppSystems {

class PreferencesManager : public Core::Client::BaseManager {
public:
    static constexpr const char* LaunchSettingsPrefsKey = "loginpanel_launchsettings";

    explicit PreferencesManager(std::shared_ptr<Core::Client::PreferencesWrapper> prefs);

    // Missing or empty: new settings. Unreadable text raises the serializer's error
    // (nothing is overwritten until the next write).
    AppSystems::LaunchSettings LaunchSettings() const;
    // Stored as JSON and flushed at once.
    void LaunchSettings(const AppSystems::LaunchSettings& settings);

protected:
    void Init() override {}
    void Uninit() override {}

private:
    std::shared_ptr<Core::Client::PreferencesWrapper> _prefs;
};

} // namespace AppSystems
