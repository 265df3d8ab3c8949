/*
 * Adapts analytics events to the attribution SDK, which takes a name and a map of texts. Each call
 * asks Sdk() for the service, so an object given at construction is used throughout.
 */
#include "AppSystems/Analytics/AttributionAnalyticsManager.h"

#include "Sdk/SdkServices.h"

namespace AppSystems {

AttributionAnalyticsManager::AttributionAnalyticsManager(AttributionSettings attributionSettings, bool testing,
                                                         platform::sdk::IAttributionSdk* sdk)
    : _attributionSettings(std::move(attributionSettings)), _testing(testing), _sdk(sdk) {}

platform::sdk::IAttributionSdk& AttributionAnalyticsManager::Sdk() const {
    return _sdk ? *_sdk : platform::sdk::SdkServices::Attribution();
}

void AttributionAnalyticsManager::SendEvent(const AnalyticsEvent& analyticsEvent) {
    std::map<std::string, std::string> values;
    // A repeated key keeps its last value, and the map orders keys by name rather than by
    // insertion.
    for (const auto& [key, value] : analyticsEvent.Content()) values[key] = AnalyticsValueText(value);
    Sdk().SendEvent(analyticsEvent.Name(), values);
}

void AttributionAnalyticsManager::InitSdk() {
    auto& sdk = Sdk();
    // The debug flag goes first so that it is already set when the service initialises and starts.
    sdk.SetIsDebug(_testing);
    sdk.InitSdk(_attributionSettings.DevKey, _attributionSettings.AppId);
    sdk.StartSdk();
}

} // namespace AppSystems
