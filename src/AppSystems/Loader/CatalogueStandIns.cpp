/*
 * Fills the gaps between the generated resource packs and what is registered so far. Templates are
 * checked name by name, but sprites and materials by type: if a provider for the type exists, it
 * is left to answer alone. The template names go through a sorted set, which merges repeats across
 * packs and gives the returned list its order.
 */
#include "AppSystems/Loader/CatalogueStandIns.h"

#include <memory>
#include <set>
#include <string>

#include "Assets/Asset.h"
#include "Assets/Assets.h"
#include "Assets/Templates.h"
#include "Generated/ResourceMap.h"
#include "Log/Log.h"

namespace AppSystems {
namespace {

using Generated::ResourceMap;

template <size_t N>
void AddAll(std::set<std::string>& names, const std::array<const char*, N>& pack) {
    names.insert(pack.begin(), pack.end());
}

// "Atlas[Icon]" names the sprite "Icon".
std::string SpriteName(const std::string& address) {
    auto open = address.find('[');
    // An empty address has no bracket, so the first test returns before back() could read an empty
    // string.
    if (open == std::string::npos || address.back() != ']') return address;
    // For "Atlas[Icon]" the bracket is at 5 and the length is 11, so 4 characters are taken from
    // position 6.
    return address.substr(open + 1, address.size() - open - 2);
}

template <class T>
bool HasProvider() {
    platform::assets_detail::Loader load;
    platform::assets_detail::Unloader unload;
    // Both variables are only filled in by the call; a provider without a load function counts as
    // none.
    return platform::assets_detail::GetProvider(typeid(T), load, unload) && load;
}

} // namespace

std::vector<std::string> RegisterMissingCatalogueAssets() {
    std::set<std::string> templates;
    AddAll(templates, ResourceMap::SystemUiPack);
    AddAll(templates, ResourceMap::UiPack);
    AddAll(templates, ResourceMap::TemplatesPack);
    AddAll(templates, ResourceMap::VFXPack);
    std::vector<std::string> standIns;
    for (const auto& name : templates)
        if (!platform::Templates::IsRegistered(name)) {
            platform::Templates::Register(name, [](platform::GameObject&) {});
            standIns.push_back(name);
        }
    auto log = platform::Log::ForContext("CatalogueStandIns");
    log.Information("{count} catalogue templates have no provider and show nothing", standIns.size());
    for (const auto& name : standIns) log.Debug("Empty stand-in for {name}", name);

    if (!HasProvider<platform::Sprite>()) {
        // The provider outlives this function, so its lambda shares ownership of the name set;
        // copies of the lambda then share one set too.
        auto sprites = std::make_shared<std::set<std::string>>(ResourceMap::SpritesPack.begin(), ResourceMap::SpritesPack.end());
        platform::Assets::RegisterProvider<platform::Sprite>([sprites](const std::string& address) {
            std::string name = SpriteName(address);
            return sprites->count(name) ? std::make_shared<platform::Sprite>(name) : nullptr;
        });
    }
    if (!HasProvider<platform::Material>()) {
        auto materials =
            std::make_shared<std::set<std::string>>(ResourceMap::MaterialsPack.begin(), ResourceMap::MaterialsPack.end());
        platform::Assets::RegisterProvider<platform::Material>([materials](const std::string& address) {
            return materials->count(address) ? std::make_shared<platform::Material>(address) : nullptr;
        });
    }
    return standIns;
}

} // namespace AppSystems
