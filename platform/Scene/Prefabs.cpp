/*
 * Parses a JSON description, builds it once as a trial, then registers a recipe that builds the
 * same parsed document through SceneFile each time it runs. The trial already looks up the
 * component names, so they must be registered with SceneComponents first.
 */
#include "Scene/Prefabs.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "Scene/Templates.h"
#include "Assets/TextResources.h"
#include "Base/Exceptions.h"
#include "Scene/SceneFile.h"

namespace platform {

using Json = nlohmann::ordered_json;

void Prefabs::Register(const std::string& templateName, const std::string& resourceName) {
    auto text = TextResources::Load(resourceName);
    if (!text) throw IOException("Template file " + resourceName + " is missing");
    // Shared, so copies of the recipe below use one document. The false argument makes a syntax
    // error yield a discarded value instead of a parse exception.
    auto node = std::make_shared<Json>(Json::parse(*text, nullptr, false));
    if (node->is_discarded()) throw FormatException(resourceName + ": not valid JSON");
    if (!node->is_object()) throw FormatException(resourceName + ": expected an object");
    // Built once now so that a bad description fails here, naming its place, rather than
    // when a view first asks for it.
    {
        // The probe is a real object in the current scene, so its components wake during
        // registration. The scene owns it too, so it needs an explicit Destroy on both paths.
        GameObjectPtr probe = GameObject::Create("-TemplateCheck");
        try {
            SceneFile::BuildInto(*probe, *node, resourceName);
        } catch (...) {
            GameObject::Destroy(probe.get());
            throw;
        }
        GameObject::Destroy(probe.get());
    }
    Templates::Register(templateName, [node, resourceName](GameObject& root) { SceneFile::BuildInto(root, *node, resourceName); });
}

std::vector<std::string> Prefabs::RegisterIndex(const std::string& folder, const std::string& indexName) {
    const std::string indexResource = folder + "/" + indexName;
    auto text = TextResources::Load(indexResource);
    if (!text) throw IOException("Template index " + indexResource + " is missing");
    Json index = Json::parse(*text, nullptr, false);
    if (index.is_discarded() || !index.is_array()) throw FormatException(indexResource + ": expected a list of names");
    std::vector<std::string> names;
    for (const auto& entry : index) {
        if (!entry.is_string()) throw FormatException(indexResource + ": expected a list of names");
        names.push_back(entry.get<std::string>());
        // With folder "Ui/Templates", the entry "FadeDefault" is read from
        // "Ui/Templates/FadeDefault" and registered as "FadeDefault". If a later entry throws, the
        // earlier ones stay registered.
        Register(names.back(), folder + "/" + names.back());
    }
    return names;
}

} // namespace platform
