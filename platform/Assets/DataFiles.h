#pragma once
// Data files read once by resource name and kept (effects, animator controllers, ...):
//   auto def = platform::LoadDataFile<MyDef>("Effects/Dust", [](const std::string& text) { return MyDef::Parse(text); });
// A missing file raises IOException; a FormatException of the parser is raised again with
// the resource name in front ("Effects/Dust: Shape.Type: ...").
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Assets/TextResources.h"
#include "Base/Exceptions.h"

namespace platform {

template <class T, class Parse>
std::shared_ptr<const T> LoadDataFile(const std::string& resource, Parse&& parse) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const T>> cache;
    std::lock_guard guard(lock);
    if (auto it = cache.find(resource); it != cache.end()) return it->second;
    auto text = TextResources::Load(resource);
    if (!text) throw IOException(resource + " is missing");
    try {
        std::shared_ptr<const T> value = parse(*text);
        cache[resource] = value;
        return value;
    } catch (const FormatException& e) {
        throw FormatException(resource + ": " + e.what());
    }
}

} // namespace platform
