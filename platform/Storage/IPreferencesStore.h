#pragma once
// The key-value preferences store of the device (strings, ints, floats). Save
// writes it to disk atomically; the implementation keeps the previous generation
// as a backup.
#include <string>

#include "Base/Exceptions.h"

namespace platform {

// Save refused because a file the store could neither read nor keep aside stands where it
// would write: the store keeps it as it is and saves nothing more in that folder.
class SavingStoppedException : public IOException {
public:
    explicit SavingStoppedException(const std::string& message) : IOException(message) {}
};

class IPreferencesStore {
public:
    virtual ~IPreferencesStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void Save() = 0;

    // Generations, for a store that keeps the previous save. A caller that finds a value
    // it cannot read asks for the file it came from to be kept aside (a copy under a name
    // with the time, never overwritten; the answer is its path, or "" when nothing could
    // be kept), then for the previous generation (false: there is none). A store without
    // files has neither.
    virtual std::string KeepAside() { return ""; }
    virtual bool FallBackToBackup() { return false; }
};

} // namespace platform
