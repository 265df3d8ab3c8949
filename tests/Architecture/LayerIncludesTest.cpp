// Includes only go down through the layers docs/ARCHITECTURE.md names: the platform never
// includes game code, no layer includes a higher one, and inside the platform no room
// includes a room of a higher tier. The composition root (the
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

// Calls visit(file, included) for every include below the folder `top` that names a file of
// the checkout (both relative to the checkout).
template <class Visit>
void ForEachInclude(const char* top, Visit visit) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(Root / top)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string relative = fs::relative(entry.path(), Root).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include)) continue;
            const std::string target = Resolve(entry.path(), match[1]);
            if (!target.empty()) visit(relative, target);
        }
    }
}

std::vector<Violation> FindUpwardIncludes(const std::set<std::string>& allowed) {
    std::vector<Violation> found;
    for (const char* top : {"platform", "src", "app"})
        ForEachInclude(top, [&](const std::string& file, const std::string& target) {
            const Layer from = allowed.count(file) ? CompositionRoot : LayerOf(file);
            if (LayerOf(target) > from) found.push_back({file, target});
        });
    return found;
}

// The platform's rooms (its top folders) in tiers, lowest first. A room includes its own
// files and rooms of lower tiers; inside a tier only along the pairs of SameTier, so no two
// rooms ever include each other. A new room needs a tier here (and in docs/ARCHITECTURE.md).
const std::map<std::string, int> PlatformTiers = {
    {"Base", 0},    {"Log", 0},        {"Json", 0},       {"Random", 0},                                  // foundation
    {"App", 1},     {"Storage", 1},    {"Display", 1},    {"Assets", 1},                                  // process and data
    {"Scene", 2},                                                                                         // scene objects
    {"Physics", 3}, {"Navigation", 3}, {"Animation", 3},  {"Particles", 3}, {"Gui", 3},    {"Text", 3},   // what lives in
    {"Tween", 3},   {"Audio", 3},      {"Input", 3},      {"Art", 3},       {"Sdk", 3},    {"Net", 3},    // the scene
    {"Console", 3},                                                                                       //
    {"Render", 4},  {"Models", 4},                                                                        // drawing
    {"Backend", 5}, {"SceneComponents", 5},                                                               // composition
};

// Includes allowed between two rooms of one tier (includer, included).
const std::set<std::pair<std::string, std::string>> SameTier = {
    {"Log", "Base"},  {"Json", "Base"},  {"Json", "Log"},                                       // foundation
    {"Storage", "App"}, {"Assets", "App"},                                                      // the data folder, the clock
    {"Gui", "Text"},  {"Art", "Text"},   {"Tween", "Gui"}, {"Input", "Gui"}, {"Console", "Gui"},  // text; UI events and looks
    {"Models", "Render"},                                                                       // meshes and materials
};

// The platform room of a path below platform/ ("" for a file directly in platform/).
std::string RoomOf(const std::string& relative) {
    const std::string rest = relative.substr(std::string("platform/").size());
    const size_t slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

// Why `from` may not include `to` (rooms of the platform), or "" when it may.
std::string TierFault(const std::string& from, const std::string& to) {
    if (from == to) return "";
    const auto f = PlatformTiers.find(from), t = PlatformTiers.find(to);
    if (f == PlatformTiers.end()) return "room " + from + " has no tier";
    if (t == PlatformTiers.end()) return "room " + to + " has no tier";
    if (t->second < f->second) return "";
    if (t->second > f->second)
        return "tier " + std::to_string(f->second) + " includes tier " + std::to_string(t->second);
    return SameTier.count({from, to}) ? "" : "same tier " + std::to_string(f->second) + ", not a pair of SameTier";
}

std::vector<Violation> FindTierFaults() {
    std::vector<Violation> found;
    ForEachInclude("platform", [&](const std::string& file, const std::string& target) {
        if (target.rfind("platform/", 0) != 0) return;
        const std::string fault = TierFault(RoomOf(file), RoomOf(target));
        if (!fault.empty()) found.push_back({file, target + ": " + fault});
    });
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

TEST(LayerIncludes, PlatformRoomsIncludeOnlyLowerTiers) {
    for (const auto& v : FindTierFaults()) ADD_FAILURE() << v.File << " includes " << v.Included;
    // Every room has a tier, and SameTier names rooms of one tier, never both ways round.
    for (const auto& entry : fs::directory_iterator(Root / "platform")) {
        const std::string room = entry.path().filename().string();
        if (entry.is_directory()) {
            EXPECT_TRUE(PlatformTiers.count(room)) << room << " has no tier";
        }
    }
    for (const auto& [from, to] : SameTier) {
        EXPECT_EQ(PlatformTiers.at(from), PlatformTiers.at(to)) << from << " -> " << to;
        EXPECT_FALSE(SameTier.count({to, from})) << from << " and " << to << " include each other";
    }
}

TEST(LayerIncludes, TierCheckRefusesUpwardAndUnlistedIncludes) {
    EXPECT_EQ(TierFault("Render", "Scene"), "");
    EXPECT_EQ(TierFault("Gui", "Text"), "");
    EXPECT_EQ(TierFault("Scene", "Render"), "tier 2 includes tier 4");
    EXPECT_EQ(TierFault("Assets", "Scene"), "tier 1 includes tier 2");
    EXPECT_EQ(TierFault("Text", "Gui"), "same tier 3, not a pair of SameTier");
    EXPECT_EQ(TierFault("Physics", "Navigation"), "same tier 3, not a pair of SameTier");
    EXPECT_EQ(TierFault("Gadgets", "Base"), "room Gadgets has no tier");
    EXPECT_EQ(RoomOf("platform/Render/World/Material.h"), "Render");
}

} // namespace
