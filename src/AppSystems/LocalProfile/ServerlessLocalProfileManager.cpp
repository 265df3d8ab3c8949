#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Storage/DevicePreferences.h"

namespace AppSystems {

void ServerlessLocalProfileManager::Init() { DependencyScope::Inject(*this); }

platform::IPreferencesStore& ServerlessLocalProfileManager::Store() const {
    return _store ? *_store : platform::DevicePreferences::Store();
}

void ServerlessLocalProfileManager::Save(const std::shared_ptr<GameData>& state) {
    if (!state) return;
    // The stamp goes in before serializing, so the text carries the time of this save.
    TimeData& time = _gameContext->GameData ? _gameContext->TimeData() : state->Time;
    time.LastSaveTimestampMs = _gameContext->TimeManager->TimestampMs();
    Store().SetString(LocalProfileName, _sharedSerializer->SerializeString(*state));
    Store().Save();
}

void ServerlessLocalProfileManager::SetSave(const std::string& jsonState) {
    Store().SetString(LocalProfileName, jsonState);
    Store().Save();
}

std::shared_ptr<GameData> ServerlessLocalProfileManager::Load() {
    if (!Store().HasKey(LocalProfileName)) return std::make_shared<GameData>();
    auto data = _sharedSerializer->DeserializeString<GameData>(Store().GetString(LocalProfileName));
    // "null" is readable text but no profile; taking it would silently turn every save into nothing.
    if (!data) throw platform::JsonException("The stored profile is null");
    return data;
}

} // namespace AppSystems
