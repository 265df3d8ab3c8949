#pragma once
// Developer launch options, kept by the developer login panel through
// PreferencesManager. The pipeline reads only SkipTutorial.
#include <string>

#include "Json/Reflect.h"

namespace AppSystems {

struct LaunchSettings {
    bool UseTestId = false;
    std::string TestId;
    bool SkipTutorial = false;
    bool IgnoreSocialNetworks = false;
    DRAVOLT_FIELDS(LaunchSettings, UseTestId, TestId, SkipTutorial, IgnoreSocialNetworks)
};

} // namespace AppSystems
