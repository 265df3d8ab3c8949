#pragma once
// The settings asset "Localization/LocalizationSettings": the languages offered, in order.
// The remaining fields belong to the dictionary tooling, which this client does not run:
// ServiceAccountCredFile would name a credential, so it stays empty and nothing reads it.
#include <string>
#include <vector>

#include "Json/Reflect.h"

namespace AppSystems {

struct LanguageSettings {
    std::string Language; // the platform's name of the language, e.g. "English"
    std::string Label;    // shown in the language choice
    bool Hidden = false;  // not offered to the player
    int OrderInDictionary = 0;
    DRAVOLT_FIELDS(LanguageSettings, Language, Label, Hidden, OrderInDictionary)
};

struct DictionarySettings {
    std::string FilePath;
    std::string SheetName;
    DRAVOLT_FIELDS(DictionarySettings, FilePath, SheetName)
};

struct LocalizationSettings {
    std::vector<LanguageSettings> Languages;
    std::string SpreadSheetId;
    std::string ServiceAccountCredFile;
    std::vector<DictionarySettings> PredefinedDictionaries;
    std::string ToDoSheetName;
    DRAVOLT_FIELDS(LocalizationSettings, Languages, SpreadSheetId, ServiceAccountCredFile, PredefinedDictionaries,
                   ToDoSheetName)

    static constexpr const char* AssetName = "Localization/LocalizationSettings";
    // Raises platform::Exception when the asset is missing, JsonException when unreadable.
    static LocalizationSettings Load();
};

} // namespace AppSystems
