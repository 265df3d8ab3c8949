#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Log/Log.h"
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

std::shared_ptr<GameData> ServerlessLocalProfileManager::Read() {
    auto data = _sharedSerializer->DeserializeString<GameData>(Store().GetString(LocalProfileName));
    // "null" is readable text but no profile; taking it would silently turn every save into nothing.
    if (!data) throw platform::JsonException("The stored profile is null");
    return data;
}

std::shared_ptr<GameData> ServerlessLocalProfileManager::Load() {
    static const platform::Logger log = platform::Log::ForContext<ServerlessLocalProfileManager>();
    while (true) {
        if (!Store().HasKey(LocalProfileName)) return std::make_shared<GameData>();
        try {
            return Read();
        } catch (const platform::JsonException& e) {
            // The next save replaces the text: it may go only once a copy is kept.
            const std::string aside = Store().KeepAside();
            if (aside.empty()) throw;
            log.Warning("The stored profile can't be read ({error}); the file is kept as {path}", std::string(e.what()),
                        aside);
            if (Store().FallBackToBackup()) continue;
            log.Error("No stored profile can be read; starting a new profile (the unreadable ones are kept beside {path})",
                      aside);
            return std::make_shared<GameData>();
        }
    }
}

} // namespace AppSystems
