#pragma once
// Text resources and data assets by name: the name is the path below an asset
// root without the file's extension ("Definitions", "Localization/DefaultDictionary").
// Roots are searched newest first, so a build folder of generated assets can
// stand in front of the source assets.
#include <optional>
#include <string>
#include <vector>

namespace platform {

class TextResources {
public:
    // Adds a folder to search (searched before the ones added earlier).
    static void AddRoot(const std::string& folder);
    static void ClearRoots();
    static std::vector<std::string> Roots();
    // The text of the first file "<root>/<name>.<ext>" found (any extension, or none); nullopt if none.
    static std::optional<std::string> Load(const std::string& name);
    // The full path the name resolves to, or empty.
    static std::string Resolve(const std::string& name);
};

} // namespace platform
