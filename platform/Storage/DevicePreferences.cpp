/*
 * Owns the one preferences store of the process and ties it to the application's lifecycle.
 * Opening it also registers the listener that saves it, and saving or closing an unopened store
 * does nothing.
 */
#include "Storage/DevicePreferences.h"

#include <filesystem>
#include <memory>

#include "App/Application.h"
#include "Log/Log.h"
#include "Storage/FilePreferencesStore.h"

namespace platform {
namespace {

std::unique_ptr<FilePreferencesStore>& Instance() {
    static std::unique_ptr<FilePreferencesStore> store;
    return store;
}

} // namespace

IPreferencesStore& DevicePreferences::Store() {
    auto& store = Instance();
    if (!store) {
        // The path is fixed here, so a changed data path takes effect only after Close, which also
        // ends the life of references given out earlier.
        store = std::make_unique<FilePreferencesStore>(
            (std::filesystem::path(Application::persistentDataPath()) / "prefs.json").string());
        Application::SetLifecycleListener(Application::PreferencesListenerOrder, {{}, {}, [] { SaveIfOpen(); }});
    }
    return *store;
}

void DevicePreferences::SaveIfOpen() {
    auto& store = Instance();
    if (!store) return;
    try {
        store->Save();
    } catch (const std::exception& e) {
        Log::ForContext("Preferences").Error(e, "Saving preferences to {path} failed", store->Path());
    }
}

// Drops the store without saving; values not yet saved are lost unless SaveIfOpen runs first.
void DevicePreferences::Close() { Instance().reset(); }

} // namespace platform
