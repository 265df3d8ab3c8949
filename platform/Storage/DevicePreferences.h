#pragma once
// The process's preferences store: "prefs.json" in the data folder, opened on
// first use.
#include "Storage/IPreferencesStore.h"

namespace platform {

class DevicePreferences {
public:
    static IPreferencesStore& Store();
    // Saves when the store was opened (quit); a failure is logged.
    static void SaveIfOpen();
    // Closes the store; the next Store() opens the file again (tests, data folder change).
    static void Close();
};

} // namespace platform
