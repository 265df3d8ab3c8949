#pragma once
// Which device family the client runs on. The SDK stand-ins and the game ask it
// where a service differs per store (Game Center on an iPhone, the iOS ad unit).
namespace platform::sdk {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

class Runtime {
public:
    static RuntimePlatform Platform() { return _platform; }
    // A phone build sets its own family once at start; tests try the others.
    static void SetPlatform(RuntimePlatform platform) { _platform = platform; }

private:
    static inline RuntimePlatform _platform = RuntimePlatform::Desktop;
};

} // namespace platform::sdk
