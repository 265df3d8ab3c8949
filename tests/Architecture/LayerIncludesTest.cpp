// Includes only go down through the layers docs/ARCHITECTURE.md names: the platform never
// includes game code, and no layer includes a higher one. The composition root (the
// executable) may include everything; the exceptions that stand today are named below.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Root = DRAVOLT_SOURCE_DIR;

enum Layer { Platform, Foundation, DefinitionsLayer, AppSystemsLayer, Features, Views, CompositionRoot };

const char* LayerName(Layer layer) {
    static const char* names[] = {"platform",     "client foundation", "game definitions", "application systems",
                                  "game features", "views",             "composition root"};
    return names[layer];
}

// Folder (relative to the checkout) -> layer; the longest matching prefix wins. A folder
// below src/ that is not listed counts as views, which may include everything.
const std::vector<std::pair<std::string, Layer>> Folders = {
    {"platform/", Platform},
    {"src/Core/", Foundation},
    {"src/Helpers/", Foundation},
    {"src/Game/Extensions/", Foundation},
    {"src/Definitions/", DefinitionsLayer},
    {"src/Generated/", DefinitionsLayer},
    {"src/AppSystems/", AppSystemsLayer},
    {"src/Network/", AppSystemsLayer},
    {"src/Game/Ads/", AppSystemsLayer},
    {"src/Game/Features/", Features},
    {"src/Game/GameState/", Features},
    {"src/Game/GameLevel/", Features},
    {"src/Game/GameEvents/", Features},
    {"src/", Views},
    {"app/", CompositionRoot},
};

// The files allowed to include upward today. The first two compose the whole client and
// belong with the executable; the profile holds every feature's saved section by value;
// the dialog router and the view builder hold the views' base class; the view templates
// register the view classes; the session composition starts the game camera's part; the
// level composition creates the level's view controllers (the world views among them)
// and the game scene's installer puts the world views on the level.
const std::set<std::string> CompositionFiles = {
    "src/AppSystems/Application/ApplicationManager.cpp",
    "src/AppSystems/Application/ClientScenes.cpp",
    "src/AppSystems/LocalProfile/GameData.h",
    "src/AppSystems/DialogRouter/DialogQueueAnimator.h",
    "src/AppSystems/ViewBuilder/ViewBuilderManager.h",
    "src/AppSystems/Ui/ViewTemplates.cpp",
    "src/Game/GameState/GameStateController.cpp",
    "src/Game/GameLevel/GameSceneInstaller.cpp",
    "src/Game/GameLevel/LevelLogicInitializer.cpp",
};

Layer LayerOf(const std::string& relative) {
    size_t best = 0;
    Layer layer = Views;
    for (const auto& [prefix, l] : Folders)
        if (relative.rfind(prefix, 0) == 0 && prefix.size() > best) {
            best = prefix.size();
            layer = l;
        }
    return layer;
}

// The file an include names, relative to the checkout, or "" for a system or test header.
std::string Resolve(const fs::path& includer, const std::string& name) {
    for (const fs::path& base : {Root / "src", Root / "platform", includer.parent_path()}) {
        std::error_code ec;
        fs::path candidate = fs::weakly_canonical(base / name, ec);
        if (!ec && fs::is_regular_file(candidate)) return fs::relative(candidate, Root).generic_string();
    }
    return "";
}

struct Violation {
    std::string File;
    std::string Included;
};

std::vector<Violation> FindUpwardIncludes(const std::set<std::string>& allowed) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Violation> found;
    for (const char* top : {"platform", "src", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(Root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string relative = fs::relative(entry.path(), Root).generic_string();
            const Layer from = allowed.count(relative) ? CompositionRoot : LayerOf(relative);
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, match, include)) continue;
                const std::string target = Resolve(entry.path(), match[1]);
                if (target.empty()) continue;
                if (LayerOf(target) > from) found.push_back({relative, target});
            }
        }
    }
    return found;
}

TEST(LayerIncludes, OnlyGoDownward) {
    for (const auto& v : FindUpwardIncludes(CompositionFiles))
        ADD_FAILURE() << v.File << " (" << LayerName(LayerOf(v.File)) << ") includes " << v.Included << " ("
                      << LayerName(LayerOf(v.Included)) << ")";
}

TEST(LayerIncludes, NamedExceptionsAreStillNeeded) {
    // An exception that no longer includes upward is removed from the list.
    const auto all = FindUpwardIncludes({});
    for (const auto& file : CompositionFiles) {
        bool used = false;
        for (const auto& v : all) used = used || v.File == file;
        EXPECT_TRUE(used) << file << " no longer includes a higher layer; drop it from the exceptions";
    }
}

TEST(LayerIncludes, CheckFindsAnUpwardInclude) {
    // The check itself: the game's composition reaches the features, so without the
    // exceptions it must report them.
    EXPECT_FALSE(FindUpwardIncludes({}).empty());
    EXPECT_EQ(LayerOf("platform/Json/Json.h"), Platform);
    EXPECT_EQ(LayerOf("src/Game/Extensions/VectorExtensions.h"), Foundation);
    EXPECT_EQ(LayerOf("src/Game/Features/Currencies/CurrencyLogicManager.h"), Features);
}

} // namespace
