#pragma once
#include <memory>
#include <string>

#include "AppSystems/LocalProfile/GameData.h"

namespace AppSystems {

// The local store of the profile.
class ILocalProfileManager {
public:
    virtual ~ILocalProfileManager() = default;
    // Stamps the save time and writes the whole profile; null does nothing.
    virtual void Save(const std::shared_ptr<GameData>& state) = 0;
    // Replaces the stored text as it is (the running profile is untouched).
    virtual void SetSave(const std::string& jsonState) = 0;
    // The stored profile, or a new one on the first run. Unreadable text raises.
    virtual std::shared_ptr<GameData> Load() = 0;
};

} // namespace AppSystems
