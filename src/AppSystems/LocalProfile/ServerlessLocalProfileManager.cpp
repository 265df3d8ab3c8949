#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"

#include <algorithm>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Json/Json.h"
#include "Log/Log.h"
#include "Storage/DevicePreferences.h"

namespace AppSystems {

void ServerlessLocalProfileManager::Init() { DependencyScope::Inject(*this); }

platform::IPreferencesStore& ServerlessLocalProfileManager::Store() const {
    return _store ? *_store : platform::DevicePreferences::Store();
}

void ServerlessLocalProfileManager::Save(const std::shared_ptr<GameData>& state) {
    if (!state) return;
    // The stamp goes in before serializing, so the text carries the time of this save.
    TimeData& time = _gameContext->GameData ? _gameContext->TimeData() : state->Time;
    time.LastSaveTimestampMs = _gameContext->TimeManager->TimestampMs();
    Store().SetString(LocalProfileName, _sharedSerializer->SerializeString(*state));
    Store().SetString(SectionsKey, Sections());
    Store().Save();
}

void ServerlessLocalProfileManager::SetSave(const std::string& jsonState) {
    Store().SetString(LocalProfileName, jsonState);
    Store().DeleteKey(SectionsKey);
    Store().Save();
}

const std::string& ServerlessLocalProfileManager::Sections() {
    if (_sections.empty()) {
        const platform::json::Json fresh = platform::json::Parse(_sharedSerializer->SerializeString(GameData{}));
        for (auto it = fresh.begin(); it != fresh.end(); ++it) _sections += (_sections.empty() ? "" : ",") + it.key();
    }
    return _sections;
}

namespace {

// The first member of `stored` (a path) that reading it and writing it again lost: a key
// the reader does not take, such as a changed name.
std::string UnreadKey(const platform::json::Json& stored, const platform::json::Json& written, const std::string& at) {
    if (stored.is_object() && written.is_object()) {
        for (auto member = stored.begin(); member != stored.end(); ++member) {
            if (member->is_null()) continue;
            const auto it = written.find(member.key());
            if (it == written.end()) return at + "/" + member.key();
            if (std::string lost = UnreadKey(*member, *it, at + "/" + member.key()); !lost.empty()) return lost;
        }
    } else if (stored.is_array() && written.is_array()) {
        for (size_t i = 0; i < stored.size() && i < written.size(); ++i)
            if (std::string lost = UnreadKey(stored[i], written[i], at + "/" + std::to_string(i)); !lost.empty())
                return lost;
    }
    return "";
}

} // namespace

std::shared_ptr<GameData> ServerlessLocalProfileManager::Read() {
    // Sections were saved, so a profile was: a store without one lost it (a changed key).
    if (!Store().HasKey(LocalProfileName)) throw platform::JsonException("The store holds no profile but was saved with one");
    const std::string text = Store().GetString(LocalProfileName);
    auto data = _sharedSerializer->DeserializeString<GameData>(text);
    // "null" is readable text but no profile; taking it would silently turn every save into nothing.
    if (!data) throw platform::JsonException("The stored profile is null");
    // Readable but not what we wrote: a changed name would otherwise reset what it held.
    const platform::json::Json stored = platform::json::Parse(text);
    const std::string lost = UnreadKey(stored, platform::json::Parse(_sharedSerializer->SerializeString(*data)), "");
    if (!lost.empty()) throw platform::JsonException("The stored profile has " + lost + ", which this version does not read");
    if (Store().HasKey(SectionsKey)) {
        const std::string sections = Store().GetString(SectionsKey);
        for (size_t begin = 0; begin <= sections.size();) {
            size_t end = std::min(sections.find(',', begin), sections.size());
            const std::string section = sections.substr(begin, end - begin);
            if (!stored.contains(section))
                throw platform::JsonException("The stored profile lacks its section \"" + section + "\"");
            begin = end + 1;
        }
    }
    return data;
}

std::shared_ptr<GameData> ServerlessLocalProfileManager::Load() {
    static const platform::Logger log = platform::Log::ForContext<ServerlessLocalProfileManager>();
    while (true) {
        if (!Store().HasKey(LocalProfileName) && !Store().HasKey(SectionsKey)) return std::make_shared<GameData>();
        std::string error;
        try {
            return Read();
        } catch (const platform::JsonException& e) {
            error = e.what();
        } catch (const platform::InvalidOperationException& e) {
            error = e.what(); // a "$type" this version refuses
        }
        // The next save replaces the text: it may go only once a copy is kept.
        const std::string aside = Store().KeepAside();
        if (aside.empty()) throw platform::JsonException(error);
        log.Warning("The stored profile can't be read ({error}); the file is kept as {path}", error, aside);
        if (Store().FallBackToBackup()) continue;
        log.Error("No stored profile can be read; starting a new profile (the unreadable ones are kept beside {path})",
                  aside);
        return std::make_shared<GameData>();
    }
}

} // namespace AppSystems
