#pragma once
// The attribution and analytics service as an analytics backend.
#include "AppSystems/Analytics/AnalyticsEvent.h"
#include "AppSystems/Settings/ApplicationSettings.h"
#include "Sdk/Analytics/AttributionSdk.h"

namespace AppSystems {

class AttributionAnalyticsManager : public IAnalyticsBackend {
public:
    // The service is the process's one unless a test gives its own.
    AttributionAnalyticsManager(AttributionSettings attributionSettings, bool testing,
                                platform::sdk::IAttributionSdk* sdk = nullptr);

    // Every value goes as its text.
    void SendEvent(const AnalyticsEvent& analyticsEvent) override;
    void InitSdk() override;

private:
    platform::sdk::IAttributionSdk& Sdk() const;

    AttributionSettings _attributionSettings;
    bool _testing;
    platform::sdk::IAttributionSdk* _sdk;
};

} // namespace AppSystems
