// The localization tables (CSV: key, comment, then one column per language), read and
// then looked up and formatted as the interface does.
#include "Base/Exceptions.h"
#include "Core/Client/Localization/BaseLocalizationManager.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLogs();
    Core::Client::BaseLocalizationManager tables;
    try {
        tables.ReadDictionary(std::vector<uint8_t>(data, data + size));
        // Every text read: as a label, and as a format with arguments.
        for (const auto& language : tables.Languages())
            for (const auto& key : tables.LocalizationKeys()) {
                (void)tables.GetLocalization(language, key, false);
                (void)tables.GetLocalizationFormat(language, key, 3, std::string("x"), 2.5);
            }
    } catch (const platform::Exception&) {
    }
    return 0;
}
