#pragma once
// Small records kept as JSON text in the device's preferences store, outside the
// saved profile. The caller chooses what a missing key and unreadable text give.
#include <memory>
#include <string>

#include "Base/Exceptions.h"
#include "Core/Client/Serialization/DefaultSerializer.h"
#include "Storage/IPreferencesStore.h"

namespace Core::Client {

enum class NotFoundPolitics { ReturnNull = 0, Instantiate = 1 };
enum class DeserializationExceptionPolitics { ThrowException = 0, Ignore = 1 };

class PreferencesWrapper {
public:
    PreferencesWrapper(std::shared_ptr<const DefaultSerializer> serializer, platform::IPreferencesStore& store)
        : _serializer(std::move(serializer)), _store(store) {
        if (!_serializer) throw platform::ArgumentNullException("serializer");
    }

    // flush: write the store to disk now; otherwise it goes with the platform's next write.
    template <class T>
    void SavePrefsAsJson(const std::string& key, const T& prefs, bool flush) {
        _store.SetString(key, _serializer->SerializeString(prefs));
        if (flush) _store.Save();
    }

    // Empty text counts as missing; the text "null" reads without error and gives none.
    template <class T>
    std::shared_ptr<T> LoadPrefsFromJson(const std::string& key, NotFoundPolitics notFound,
                                         DeserializationExceptionPolitics onError) const {
        std::string text = _store.HasKey(key) ? _store.GetString(key) : std::string();
        if (!text.empty()) {
            try {
                return _serializer->DeserializeString<T>(text);
            } catch (const platform::Exception&) {
                // Reader and binder errors only; the corrupt text stays stored until the next save.
                if (onError == DeserializationExceptionPolitics::ThrowException) throw;
            }
        }
        if (notFound == NotFoundPolitics::Instantiate) return std::make_shared<T>();
        return nullptr;
    }

private:
    std::shared_ptr<const DefaultSerializer> _serializer;
    platform::IPreferencesStore& _store;
};

} // namespace Core::Client
