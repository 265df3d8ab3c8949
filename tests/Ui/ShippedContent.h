#pragma once
// The shipped design data and the shipped texts in English, read as the client reads them.
#include <memory>

#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Assets/AssetFolders.h"
#include "Assets/TextResources.h"
#include "Definitions/DefinitionsHolder.h"
#include "Definitions/DefinitionsLoader.h"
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

// Loaded once (the document is large; the tests only read it) and validated.
inline std::shared_ptr<Definitions::DefinitionsHolder> ShippedDefs() {
    static std::shared_ptr<Definitions::DefinitionsHolder> defs = [] {
        platform::TextResources::ClearRoots();
        platform::TextResources::AddRoot(platform::SourceAssetsFolder());
        platform::TextResources::AddRoot(platform::BuildAssetsFolder());
        Definitions::DefinitionsLoader loader(Definitions::DefinitionsLoader::EditorDefinitionsPath);
        loader.LoadFromResources();
        return loader.Defs();
    }();
    return defs;
}

} // namespace UiTests
