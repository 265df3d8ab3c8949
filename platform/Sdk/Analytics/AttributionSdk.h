#pragma once
// The attribution and analytics service: a debug switch, initialisation with the
// developer key and app id, start, and named events with text values. The desktop
// build appends each event as one JSON line to a file of the data folder.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace platform::sdk {

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void InitSdk(const std::string& devKey, const std::string& appId) = 0;
    virtual void StartSdk() = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

class JsonLinesAttributionSdk : public IAttributionSdk {
public:
    static constexpr const char* FileName = "analytics_events.jsonl";
    using Clock = std::function<std::int64_t()>; // UTC Unix milliseconds

    // `folder` is the data folder; the clock stamps each line (system clock when empty).
    explicit JsonLinesAttributionSdk(std::string folder, Clock clock = {});

    void SetIsDebug(bool debug) override;
    void InitSdk(const std::string& devKey, const std::string& appId) override;
    void StartSdk() override;
    // Appends {"Time":ms,"Name":name,"Values":{...}}; a write failure is logged, never thrown.
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

    const std::string& Path() const { return _path; }
    bool Started() const;

private:
    std::string _path;
    Clock _clock;
    mutable std::mutex _mutex;
    bool _debug = false;
    bool _started = false;
    std::string _appId;
};

} // namespace platform::sdk
