#pragma once
// The application's texts: the current language, the built-in default dictionary read
// at start, the language's own dictionary read while loading, and lookups by key.
//   localization.GetLabel("System_Restart_Button");          // "Restart"
//   localization.GetLabelFormat("LvlFormat", 3);             // "Lv. 3"
// A missing key gives the key itself and a warning. A language change is stored at once
// and read again by the restart that follows it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "AppSystems/Localization/LocalizationSettings.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Localization/BaseLocalizationManager.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Helpers/Format.h"
#include "Log/Log.h"
#include "Storage/IPreferencesStore.h"

namespace AppSystems {

class LocalizationManager : public Core::Client::BaseManager {
public:
    static constexpr const char* DictionaryPathMask = "RemoteDictionary_{0}";
    static constexpr const char* LanguagePrefsKey = "Language";
    static constexpr const char* DefaultDictionaryName = "Localization/DefaultDictionary";

    // Null: the device's preferences store.
    explicit LocalizationManager(platform::IPreferencesStore* prefs = nullptr);

    const std::string& Language() const { return _language; }
    const LocalizationSettings& Settings() const { return _settings; }
    bool LocalizationsLoaded() const { return _localizationsLoaded; }

    std::string GetLabel(const std::string& key, bool generateWarningIfNotFound = true) const;
    // The key's text in another language, with the warning when missing.
    std::string GetLabelInLanguage(const std::string& language, const std::string& key) const;
    template <class... A>
    std::string GetLabelFormat(const std::string& key, const A&... args) const {
        const Helpers::FormatArg list[] = {Helpers::FormatArg(args)..., Helpers::FormatArg(0)};
        return GetLabelFormatArgs(key, std::span<const Helpers::FormatArg>(list, sizeof...(A)));
    }
    std::string GetLabelFormatArgs(const std::string& key, std::span<const Helpers::FormatArg> arguments) const;
    bool HasLabel(const std::string& key) const;

    // Sets the language and stores it (not flushed); the dictionaries stay as they are.
    void SetLanguage(const std::string& lang);

    // Loads "RemoteDictionary_<Language>" by address and merges it over the default one;
    // a dictionary that can't be loaded raises, which fails the loading step.
    Core::Client::Routine LoadAndReadDictionary();
    static std::string GetDictionaryResourceForLanguage(const std::string& lang);
    void ReadDictionary(const std::vector<std::vector<std::string>>& rows) { _localizationManager.ReadDictionary(rows); }

    // The culture name of the current language (its label "Culture", e.g. "en-US").
    std::string CultureInfo() const;
    // A UTC time in the device's local time, written as the culture writes dates and times.
    std::string GetDate(std::int64_t utcUnixMs) const;

    const Core::Client::BaseLocalizationManager& Tables() const { return _localizationManager; }

protected:
    void Init() override;
    void Uninit() override;

private:
    platform::IPreferencesStore& Prefs() const;
    std::string ChooseLanguage() const;

    platform::IPreferencesStore* _prefs;
    Core::Client::BaseLocalizationManager _localizationManager;
    std::string _language;
    LocalizationSettings _settings;
    bool _localizationsLoaded = false;
    platform::Logger _logger;
};

} // namespace AppSystems
