/*
 * Finds a text file by address, first as a text resource name and then, for a bare name, by
 * walking the asset roots recursively. The first readable match ends the search, and null means
 * there was none.
 */
#include "Assets/TextAsset.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Assets/TextResources.h"

namespace platform {

std::shared_ptr<TextAsset> LoadTextAsset(const std::string& address) {
    // A slash already fixes the folder, so "Localization/X" gets the direct lookup and no walk of
    // the tree.
    if (address.empty() || address.find('/') != std::string::npos || address.find("..") != std::string::npos) {
        auto text = TextResources::Load(address);
        return text ? std::make_shared<TextAsset>(address, *text) : nullptr;
    }
    if (auto text = TextResources::Load(address)) return std::make_shared<TextAsset>(address, *text);
    // A bare address names a file anywhere below a root; newest root first, as text resources.
    namespace fs = std::filesystem;
    auto roots = TextResources::Roots();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        std::error_code ec;
        if (!fs::is_directory(*root, ec)) continue;
        for (fs::recursive_directory_iterator it(*root, ec), end; !ec && it != end; it.increment(ec)) {
            // The extension is ignored; between equal names in different folders the walk order
            // decides, which is unspecified.
            if (!it->is_regular_file(ec) || it->path().stem().string() != address) continue;
            std::ifstream in(it->path(), std::ios::binary);
            if (!in) continue;
            std::ostringstream content;
            content << in.rdbuf();
            return std::make_shared<TextAsset>(address, content.str());
        }
    }
    return nullptr;
}

} // namespace platform
