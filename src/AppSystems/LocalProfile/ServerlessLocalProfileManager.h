#pragma once
// The profile kept in the device's preferences store under "Profile", written whole
// as indented JSON and flushed on every save.
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/ILocalProfileManager.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Core/Client/Serialization/SharedSerializer.h"
#include "Storage/IPreferencesStore.h"

namespace AppSystems {

class ServerlessLocalProfileManager : public Core::Client::BaseManager, public ILocalProfileManager {
public:
    static constexpr const char* LocalProfileName = "Profile";
    // Saved beside the profile: the sections it was written with, so a later load can tell a
    // section lost from the text (or the profile lost from the store) from an older version's
    // profile that never had it. Text set by SetSave has none and loads as older text does.
    static constexpr const char* SectionsKey = "ProfileSections";

    // Null: the device's preferences store.
    explicit ServerlessLocalProfileManager(platform::IPreferencesStore* store = nullptr) : _store(store) {}

    void Save(const std::shared_ptr<GameData>& state) override;
    void SetSave(const std::string& jsonState) override;
    // A stored text that is not a profile we wrote (unreadable, a key this version does
    // not read, a section it was saved with missing, or no profile where one was saved) is
    // kept aside and the previous generation read instead (warning); when none reads, a new
    // profile starts (error). A store that cannot keep the text aside raises the
    // serializer's JsonException and keeps the text as it was, so nothing unreadable is
    // ever replaced without a copy.
    std::shared_ptr<GameData> Load() override;

protected:
    void Init() override;
    void Uninit() override {}

private:
    platform::IPreferencesStore& Store() const;
    std::shared_ptr<GameData> Read();
    // The sections every profile of this version is written with.
    const std::string& Sections();

    std::string _sections;

    platform::IPreferencesStore* _store;
    GameContext* _gameContext = nullptr;
    Core::Client::SharedSerializer* _sharedSerializer = nullptr;
    DRAVOLT_INJECT(_gameContext, _sharedSerializer)
};

} // namespace AppSystems
