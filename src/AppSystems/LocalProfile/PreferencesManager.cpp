/*
 * Keeps the developer launch settings as one JSON record under a single key, read and written
 * through the shared preferences wrapper.
 */
#include "AppSystems/LocalProfile/PreferencesManager.h"

#include "Base/Exceptions.h"

namespace AppSystems {

using namespace Core::Client;

PreferencesManager::PreferencesManager(std::shared_ptr<PreferencesWrapper> prefs) : _prefs(std::move(prefs)) {
    // Tests the member, because the parameter has already been moved from.
    if (!_prefs) throw platform::ArgumentNullException("prefs");
}

LaunchSettings PreferencesManager::LaunchSettings() const {
    // The struct is qualified with AppSystems:: because inside this class the plain name means the
    // member functions.
    auto stored = _prefs->LoadPrefsFromJson<AppSystems::LaunchSettings>(LaunchSettingsPrefsKey, NotFoundPolitics::Instantiate,
                                                            DeserializationExceptionPolitics::ThrowException);
    // The text "null" reads as none: the same as no settings stored.
    return stored ? *stored : AppSystems::LaunchSettings{};
}

void PreferencesManager::LaunchSettings(const AppSystems::LaunchSettings& settings) {
    _prefs->SavePrefsAsJson(LaunchSettingsPrefsKey, settings, true);
}

} // namespace AppSystems
