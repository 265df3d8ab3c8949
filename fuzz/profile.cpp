// The stored player data: the preferences file as it is found on the device (main file
// and backup), and the profile text inside it read as the game's data.
#include <filesystem>
#include <fstream>
#include <typeinfo>

#include <unistd.h>

#include "AppSystems/LocalProfile/GameData.h"
#include "Base/Exceptions.h"
#include "Core/Client/Serialization/SharedSerializer.h"
#include "FuzzInput.h"
#include "Game/Features/Rewards/Data/SavedTypes.h"
#include "Storage/FilePreferencesStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("dravolt_fuzz_profile_" + std::to_string(getpid()));
    return folder;
}

// What a read came to: the data written again, or the kind and text of the error.
template <class Read>
std::string Outcome(const Core::Client::SharedSerializer& serializer, Read&& read) {
    try {
        const std::shared_ptr<AppSystems::GameData> data = read();
        return data ? serializer.SerializeString(*data) : "null";
    } catch (const platform::Exception& e) {
        return std::string(typeid(e).name()) + ": " + e.what();
    }
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLogs();
    static const bool registered = [] {
        Game::RegisterSavedTypes();
        return true;
    }();
    (void)registered;
    static const Core::Client::SharedSerializer serializer;
    const std::string text = Fuzz::Text(data, size);
    // Straight from the text, the data or the error must be exactly those of the tree.
    const std::string direct = Outcome(serializer, [&] { return serializer.DeserializeString<AppSystems::GameData>(text); });
    const std::string tree = Outcome(serializer, [&] {
        namespace pj = platform::json;
        pj::JsonContextScope scope(Core::Client::detail::ContextOf(serializer.Settings()));
        return pj::FromJson<std::shared_ptr<AppSystems::GameData>>(pj::Parse(text));
    });
    if (direct != tree) __builtin_trap();

    // The same bytes as the main file, and their first half as the backup.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    const fs::path file = Folder() / "prefs.json";
    WriteFile(file, text);
    WriteFile(file.string() + ".bak", text.substr(0, text.size() / 2));
    try {
        platform::FilePreferencesStore store(file.string());
        const std::string profile = store.GetString("Profile");
        (void)serializer.DeserializeString<AppSystems::GameData>(profile);
        (void)store.GetInt("Language");
        store.SetString("Fuzz", profile);
        store.Save();
    } catch (const platform::Exception&) {
    }
    return 0;
}
