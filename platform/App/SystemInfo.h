#pragma once
// What the device tells about itself: model, name, system, processor, memory and the
// graphics interface. Unknown text values are "n/a", unknown sizes 0.
#include <string>

#include <array>
#include <utility>

#include "Json/Reflect.h"

namespace platform {

// The graphics interface in use; Null before a GL context is current (headless).
enum class GraphicsDeviceType { Null, OpenGLCore };
DRAVOLT_ENUM_NAMES(GraphicsDeviceType, Null, OpenGLCore)

struct DeviceInfo {
    std::string deviceModel;
    std::string deviceName;
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 0;
    int systemMemorySize = 0;  // MB
    GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion;
    int graphicsMemorySize = 0;  // MB
    int maxCubemapSize = 0;
    int maxTextureSize = 0;
};

class SystemInfo {
public:
    static constexpr const char* unsupportedIdentifier = "n/a";
    // Read now; the graphics values come from the GL context current on this thread.
    static DeviceInfo Current();
};

} // namespace platform
