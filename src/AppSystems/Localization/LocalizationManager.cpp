/*
 * Resolves text keys for one current language against tables filled in two stages. Init reads the
 * settings, picks the language and loads the default dictionary, so labels work early;
 * LoadAndReadDictionary later reads the language's own dictionary into the same tables and marks
 * the localizations as loaded. The chosen language lives in the preferences store, which links one
 * start to the next. Dates take their layout from a label too, so GetDate depends on the loaded
 * dictionaries.
 */
#include "AppSystems/Localization/LocalizationManager.h"

#include <ctime>

#include <fmt/format.h>

#include "App/Application.h"
#include "Assets/Assets.h"
#include "Assets/TextAsset.h"
#include "Assets/TextResources.h"
#include "Base/Exceptions.h"
#include "Json/Json.h"
#include "Storage/DevicePreferences.h"

namespace AppSystems {

LocalizationSettings LocalizationSettings::Load() {
    auto text = platform::TextResources::Load(AssetName);
    if (!text) throw platform::Exception(std::string("Settings asset ") + AssetName + " is missing");
    return platform::json::FromJson<LocalizationSettings>(platform::json::Parse(*text));
}

LocalizationManager::LocalizationManager(platform::IPreferencesStore* prefs)
    : _prefs(prefs), _logger(platform::Log::ForContext<LocalizationManager>()) {}

platform::IPreferencesStore& LocalizationManager::Prefs() const {
    return _prefs ? *_prefs : platform::DevicePreferences::Store();
}

void LocalizationManager::Init() {
    // The settings come first because ChooseLanguage picks from their list.
    _settings = LocalizationSettings::Load();
    _language = ChooseLanguage();
    auto text = platform::TextResources::Load(DefaultDictionaryName);
    if (!text) throw platform::Exception(std::string("Text resource ") + DefaultDictionaryName + " is missing");
    _localizationManager.ReadDictionary(std::vector<uint8_t>(text->begin(), text->end()));
}

void LocalizationManager::Uninit() {
    _settings = {};
    _localizationManager = {};
    _localizationsLoaded = false;
}

// Tries the stored language, then the device's, then the first entry of the settings. The first
// two count only when they match an entry that isn't hidden: with "German" stored but now hidden
// and an English device, "English" is chosen if it is offered. An empty list raises.
std::string LocalizationManager::ChooseLanguage() const {
    const std::string stored = Prefs().HasKey(LanguagePrefsKey) ? Prefs().GetString(LanguagePrefsKey) : std::string();
    // Pointers into _settings.Languages, valid here because nothing changes that vector during the
    // call.
    std::vector<const LanguageSettings*> visible;
    for (const auto& entry : _settings.Languages)
        if (!entry.Hidden) visible.push_back(&entry);
    if (!stored.empty())
        for (const auto* entry : visible)
            if (entry->Language == stored) return stored;

    std::string chosen;
    const std::string system = platform::Application::systemLanguage();
    for (const auto* entry : visible)
        if (entry->Language == system) chosen = system;
    if (chosen.empty()) {
        if (_settings.Languages.empty()) throw platform::InvalidOperationException("Localization settings list no language");
        chosen = _settings.Languages.front().Language;
    }
    // Stored even when it came from the device, so a later change of the device language doesn't
    // switch the game's.
    Prefs().SetString(LanguagePrefsKey, chosen);
    return chosen;
}

std::string LocalizationManager::GetLabel(const std::string& key, bool generateWarningIfNotFound) const {
    return _localizationManager.GetLocalization(_language, key, generateWarningIfNotFound);
}

std::string LocalizationManager::GetLabelInLanguage(const std::string& language, const std::string& key) const {
    return _localizationManager.GetLocalization(language, key, true);
}

std::string LocalizationManager::GetLabelFormatArgs(const std::string& key,
                                                    std::span<const Helpers::FormatArg> arguments) const {
    return _localizationManager.GetLocalization(_language, key, arguments);
}

bool LocalizationManager::HasLabel(const std::string& key) const {
    return _localizationManager.HasLocalization(_language, key);
}

// The name isn't checked against the settings here; ChooseLanguage does that at the next Init and
// replaces one that isn't offered.
void LocalizationManager::SetLanguage(const std::string& lang) {
    _language = lang;
    Prefs().SetString(LanguagePrefsKey, lang);
}

std::string LocalizationManager::GetDictionaryResourceForLanguage(const std::string& lang) {
    return Helpers::Format(DictionaryPathMask, lang);
}

Core::Client::Routine LocalizationManager::LoadAndReadDictionary() {
    // The name is fixed before the wait, so a language change during the load doesn't alter which
    // dictionary is read.
    const std::string name = GetDictionaryResourceForLanguage(_language);
    platform::Log::ForContext("Localization").Information("{dictionary}", name);
    auto operation = platform::Assets::LoadAssetsAsync<platform::TextAsset>({name});
    co_yield std::static_pointer_cast<platform::AsyncOperation>(operation);
    // An empty result counts as a failure as well, since front() below needs at least one asset.
    // Each way out releases the operation, this one before it throws.
    if (!operation->Succeeded() || operation->Result().empty()) {
        operation->Release();
        throw platform::Exception("Can't load localization dictionary " + name);
    }
    // The bytes are read while the operation still holds its result, so Release has to come after
    // this.
    _localizationManager.ReadDictionary(operation->Result().front()->bytes());
    operation->Release();
    _localizationsLoaded = true;
}

std::string LocalizationManager::CultureInfo() const { return GetLabel("Culture", true); }

std::string LocalizationManager::GetDate(std::int64_t utcUnixMs) const {
    // Whole seconds are enough for the formats below; 1500 ms becomes second 1.
    std::time_t seconds = static_cast<std::time_t>(utcUnixMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
    const int year = local.tm_year + 1900, month = local.tm_mon + 1;
    const std::string culture = CultureInfo();
    if (culture == "ru-RU")
        return fmt::format("{:02}.{:02}.{:04} {}:{:02}:{:02}", local.tm_mday, month, year, local.tm_hour, local.tm_min,
                           local.tm_sec);
    if (culture == "en-US") {
        // Midnight and noon both show as 12: hour 0 gives 12 AM, 12 gives 12 PM and 15 gives 3 PM.
        int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
        return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", month, local.tm_mday, year, hour12, local.tm_min,
                           local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
    }
    // Any other culture gets month first and a 24-hour clock. A missing "Culture" label ends here
    // too, since the lookup then gives the key itself.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", month, local.tm_mday, year, local.tm_hour, local.tm_min,
                       local.tm_sec);
}

} // namespace AppSystems
