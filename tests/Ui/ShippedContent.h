#pragma once
// The shipped design data and the shipped texts in English, read as the client reads them.
#include <memory>

#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/MiniClient.h"
#include "platform/Storage/MemoryPreferencesStore.h"

namespace UiTests {

struct ShippedLocalization {
    ShippedLocalization() {
        Prefs.SetString(AppSystems::LocalizationManager::LanguagePrefsKey, "English");
        Manager.InitManager();
    }
    ~ShippedLocalization() { Manager.UninitManager(); }
    MemoryPreferencesStore Prefs;
    AppSystems::LocalizationManager Manager{&Prefs};
};

// Loaded once and validated.
inline std::shared_ptr<Definitions::DefinitionsHolder> ShippedDefs() { return Game::Testing::ShippedDefinitions(); }

} // namespace UiTests
