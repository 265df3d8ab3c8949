/*
 * Reads the definitions from one joined text or from a folder of section files, and publishes them
 * only once they pass validation. Each load fills a new holder and ends in Accept, so readers of
 * the current holder never see a half-filled one. The constructor registers the polymorphic types
 * before any read can start.
 */
#include "Definitions/DefinitionsLoader.h"
#include "Assets/AssetFolders.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "Assets/TextResources.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionTypes.h"
#include "Definitions/DefinitionsValidator.h"

namespace Definitions {

namespace {

// An empty file gives an empty string, not an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw platform::IOException("Could not find file '" + path.string() + "'.");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw platform::IOException("Could not read file '" + path.string() + "'.");
    return text.str();
}

} // namespace

DefinitionsLoader::DefinitionsLoader(std::string defsPath, bool defEditor)
    : _defsPath(ResolveFolder(defsPath)), _serializer(defEditor) {
    RegisterDefinitionTypes();
}

std::string DefinitionsLoader::ResolveFolder(const std::string& defsPath) {
    static const std::string editorRoot = "Assets/Resources/";
    // Only a leading match is mapped: "Assets/Resources/Definitions" becomes the assets folder
    // followed by "/Definitions".
    if (defsPath.rfind(editorRoot, 0) == 0) return std::string(platform::SourceAssetsFolder()) + "/" + defsPath.substr(editorRoot.size());
    return defsPath;
}

std::vector<std::string> DefinitionsLoader::SectionFileNames() {
    std::vector<std::string> names;
    platform::json::ForEachField<DefinitionsHolder>([&](const auto& field) { names.push_back(std::string(field.Name) + ".json"); });
    return names;
}

void DefinitionsLoader::LoadFromResources() {
    auto text = platform::TextResources::Load(ResourceName);
    if (!text) throw platform::IOException(std::string("Text resource '") + ResourceName + "' was not found.");
    LoadFromString(*text);
}

void DefinitionsLoader::LoadFromString(const std::string& text) {
    auto holder = _serializer.DeserializeString<DefinitionsHolder>(text);
    // A null document would leave every caller holding nothing; refuse it here.
    if (!holder) throw platform::JsonException("The definitions document is null.");
    Accept(std::move(holder));
}

void DefinitionsLoader::Load() {
    auto holder = std::make_shared<DefinitionsHolder>();
    const std::filesystem::path folder(_defsPath);
    std::vector<std::future<void>> tasks;
    platform::json::ForEachField<DefinitionsHolder>([&](const auto& field) {
        auto member = field.Member;
        auto path = folder / (std::string(field.Name) + ".json");
        // Each task fills a different member, so the writes to the shared holder need no lock.
        tasks.push_back(std::async(std::launch::async, [this, holder, member, path] {
            using Section = typename std::decay_t<decltype((*holder).*member)>::element_type;
            (*holder).*member = _serializer.DeserializeString<Section>(ReadFile(path));
        }));
    });
    // Every task is waited for even after a failure, and only the first exception is kept.
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            task.get();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    Accept(std::move(holder));
}

void DefinitionsLoader::Accept(std::shared_ptr<DefinitionsHolder> holder) {
    // Must come before the assignment: it throws on a problem, and _defs then still points to the
    // previous holder.
    DefinitionsValidator::ThrowIfInvalid(*holder);
    _defs = std::move(holder);
}

} // namespace Definitions
