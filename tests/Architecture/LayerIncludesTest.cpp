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
    {"app/", CompositionRoot}, // app/Composition: the client's, the session's and the level's composition
};

// The files allowed to include upward today: the profile holds every feature's saved section
// by value, and the dialog animator animates the views' dialog base. Whatever composes the
// client, the session or the level (and so knows every feature and view) lives with the
// executable in app/Composition.
const std::set<std::string> CompositionFiles = {
    "src/AppSystems/LocalProfile/GameData.h",
    "src/AppSystems/DialogRouter/DialogQueueAnimator.h",
};
// How many upward includes those files make. A new one fails here; when one goes, lower it.
constexpr size_t PinnedUpwardIncludes = 21;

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

TEST(LayerIncludes, TheNamedExceptionsMakeExactlyThePinnedCount) {
    EXPECT_EQ(FindUpwardIncludes({}).size(), PinnedUpwardIncludes)
        << "an upward include was added (move the composition to app/Composition) or removed (lower the pin)";
}

TEST(LayerIncludes, CheckFindsAnUpwardInclude) {
    // The check itself: the profile reaches the features, so without the exceptions it
    // must report them.
    EXPECT_FALSE(FindUpwardIncludes({}).empty());
    EXPECT_EQ(LayerOf("platform/Json/Json.h"), Platform);
    EXPECT_EQ(LayerOf("src/Game/Extensions/VectorExtensions.h"), Foundation);
    EXPECT_EQ(LayerOf("src/Game/Features/Currencies/CurrencyLogicManager.h"), Features);
}

} // namespace
