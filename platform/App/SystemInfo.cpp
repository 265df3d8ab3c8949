/*
 * Builds a device description from Linux system files, POSIX calls, SDL and, when a context is
 * current on the calling thread, OpenGL. The small readers turn a missing source into an empty
 * string or zero, and OrUnknown then replaces empty text with the identifier for unknown values.
 * Nothing is cached, so each call reads everything again.
 */
#include "App/SystemInfo.h"

#include <fstream>

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform {

namespace {

// A file that can't be opened leaves the line empty, which callers treat as unknown.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The value of "key: value" or key=value in a text file of the system.
std::string FileValue(const char* path, const std::string& key, char separator) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Matches only at the start of a line, and the first line with both key and separator
        // wins, so a file that repeats the key per processor yields the first one's value.
        if (line.rfind(key, 0) != 0) continue;
        size_t at = line.find(separator);
        if (at == std::string::npos) continue;
        std::string value = line.substr(at + 1);
        // Strips blanks and quotes at both ends: NAME="Some Linux" gives Some Linux. A value of
        // nothing else comes back empty.
        size_t start = value.find_first_not_of(" \t\"");
        size_t end = value.find_last_not_of(" \t\"");
        return start == std::string::npos ? std::string() : value.substr(start, end - start + 1);
    }
    return {};
}

std::string OrUnknown(std::string value) { return value.empty() ? SystemInfo::unsupportedIdentifier : value; }

std::string GlText(GLenum name) {
    const GLubyte* text = glGetString(name);
    // glGetString returns null on an error, and a std::string must not be built from null.
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

int GlInt(GLenum name) {
    // Stays 0, the value for an unknown size, if the query fails and writes nothing.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

} // namespace

DeviceInfo SystemInfo::Current() {
    DeviceInfo info;
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    // The vendor is added only when both are known, as in "Model (Vendor)"; without a product the
    // vendor alone is not used, and the result is unknown.
    info.deviceModel = OrUnknown(vendor.empty() || product.empty() ? product : product + " (" + vendor + ")");
    char host[256] = {};
    // One byte less than the buffer is offered, so the zeroed last byte ends the text even if a
    // long name is cut.
    info.deviceName = OrUnknown(gethostname(host, sizeof host - 1) == 0 ? host : "");
    std::string os = SDL_GetPlatform();
    utsname uts{};
    if (uname(&uts) == 0) os += std::string(" ") + uts.release;
    std::string distribution = FileValue("/etc/os-release", "PRETTY_NAME=", '=');
    if (!distribution.empty()) os += " " + distribution;
    info.operatingSystem = os;
    info.processorType = OrUnknown(FileValue("/proc/cpuinfo", "model name", ':'));
    info.processorCount = SDL_GetCPUCount();
    info.systemMemorySize = SDL_GetSystemRAM();
    // SDL keeps the current context per thread; none means no GL calls may be made.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext()) {
        info.graphicsDeviceType = GraphicsDeviceType::OpenGLCore;
        info.graphicsDeviceName = OrUnknown(GlText(GL_RENDERER));
        info.graphicsDeviceVendor = OrUnknown(GlText(GL_VENDOR));
        info.graphicsDeviceVersion = OrUnknown("OpenGL " + GlText(GL_VERSION));
        info.maxCubemapSize = GlInt(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
        info.maxTextureSize = GlInt(GL_MAX_TEXTURE_SIZE);
    } else {
        info.graphicsDeviceName = unsupportedIdentifier;
        info.graphicsDeviceVendor = unsupportedIdentifier;
        info.graphicsDeviceVersion = unsupportedIdentifier;
    }
    return info;
}

} // namespace platform
