// The shipped design data and texts: the document the game reads loads and validates,
// every name it holds is in the asset catalogue, and every label has a text in both
// languages whose placeholders the views fill.
#include <gtest/gtest.h>
#include "Assets/AssetFolders.h"

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Assets/TextResources.h"
#include "Core/Client/Localization/BaseLocalizationManager.h"
#include "Definitions/DefinitionAssets.h"
#include "Definitions/DefinitionsLoader.h"
#include "Generated/LabelsMap.h"
#include "Generated/ResourceMap.h"
#include "Helpers/Format.h"

namespace {

using Generated::LabelsMap;
using Generated::ResourceMap;

// Loaded once: the document is large and the tests only read it.
const Definitions::DefinitionsHolder& ShippedDefs() {
    // A static local is set up on the first call. If loading throws, it stays unset and the next
    // call tries again, so each test that needs the data reports the problem itself.
    static std::shared_ptr<Definitions::DefinitionsHolder> defs = [] {
        // The roots are shared by the whole process; clearing them first leaves only the two added
        // below, whatever ran earlier.
        platform::TextResources::ClearRoots();
        platform::TextResources::AddRoot(platform::SourceAssetsFolder());
        platform::TextResources::AddRoot(platform::BuildAssetsFolder());
        Definitions::DefinitionsLoader loader(Definitions::DefinitionsLoader::EditorDefinitionsPath);
        loader.LoadFromResources();  // validates, throws on any problem
        return loader.Defs();
    }();
    return *defs;
}

// A file that cannot be opened yields an empty string and no error, so a wrong path shows up only
// later, when the caller uses the text.
std::string ReadAsset(const std::string& relative) {
    // Binary mode keeps line endings and multi-byte characters exactly as they are stored.
    std::ifstream in(std::string(platform::SourceAssetsFolder()) + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Core::Client::BaseLocalizationManager ReadTable(const std::string& relative) {
    std::string text = ReadAsset(relative);
    Core::Client::BaseLocalizationManager m;
    m.ReadDictionary(std::vector<uint8_t>(text.begin(), text.end()));
    return m;
}

// The label formats and how many arguments the views pass to each.
const std::map<std::string, int>& FormatArgs() {
    // A label that is absent here counts as taking no arguments. When a view starts to pass
    // another argument, its number has to change here too, or the placeholder test rejects the new
    // text.
    static const std::map<std::string, int> table = [] {
        std::map<std::string, int> t{
            {"PerSecondFormat", 1}, {"PerMinuteFormat", 1}, {"LvlFormat", 1},
            {"Quest_Currency_Own", 1}, {"Quest_Currency_Earn", 1}, {"Quest_Currency_Spend", 1},
            {"Quest_Resource_Spend", 1}, {"Quest_Resource_Raw_Own", 1}, {"Quest_Resource_Raw_Earn", 1},
            {"Quest_Resource_Material_Own", 1}, {"Quest_Resource_Material_Earn", 1},
            {"Quest_Resource_Product_Own", 1}, {"Quest_Resource_Product_Earn", 1},
            {"Quest_UnlockMiningPoint", 1}, {"Quest_UnlockUpgrade", 1},
            {"DialogManagers_Found", 2}, {"Label_ManagerBusy", 1},
            {"TimeSkip_Hour_Format", 1}, {"TimeSkip_Hours_Format", 1}, {"Hour_Format", 1}, {"Hours_Format", 1},
            {"DialogTimeSkip_Descrption", 1},
            {"Upgrade_LockedReason_Rank", 1}, {"Upgrade_LockedReason_Upgrade", 1},
            {"TimeAway_Bad", 1}, {"TimeAway_Good", 1}, {"MaximumOfflineTime", 1},
            {"Shop_Minute", 1}, {"DoubleProduction_NextRewardIn", 1}, {"CleaningPoint_CleaningTime", 1},
            {"WarningMessage_ReachRank", 1},
            {"Timer_Seconds", 1}, {"Timer_Minutes", 1}, {"Timer_MinutesSeconds", 2}, {"Timer_HoursMinutes", 2},
            {"Timer_DaysHours", 2},
        };
        // Adds seven more keys by joining prefix and booster, such as
        // "Quest_UseBooster_SoftBonus", each with one argument.
        for (const char* b : {"MiningSpeedUp", "MiningPointStats", "CraftSpeedUp", "TimeSkip_1", "TimeSkip_4",
                              "TimeSkip_24", "SoftBonus"})
            t[std::string("Quest_UseBooster_") + b] = 1;
        return t;
    }();
    return table;
}

std::set<int> PlaceholderIndexes(const std::string& text) {
    // Captures the digits after an opening brace and skips any format part up to the closing one,
    // so "{0}:{1:00}" gives the indexes 0 and 1. Text in braces that does not start with a digit
    // is ignored.
    static const std::regex item(R"(\{(\d+)[^{}]*\})");
    // A set, because a text may use the same argument more than once and only the distinct indexes
    // matter.
    std::set<int> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it)
        out.insert(std::stoi((*it)[1]));
    return out;
}

// Merges five packs into one set. A name therefore passes when any of them holds it; the tests do
// not check that a sprite comes from the sprite pack.
std::set<std::string> CatalogueNames() {
    std::set<std::string> names;
    auto add = [&](const auto& pack) { names.insert(pack.begin(), pack.end()); };
    add(ResourceMap::SpritesPack);
    add(ResourceMap::TemplatesPack);
    add(ResourceMap::VFXPack);
    add(ResourceMap::UiPack);
    add(ResourceMap::SystemUiPack);
    return names;
}

TEST(ShippedContentTest, DocumentLoadsThroughTheGamePathAndValidates) {
    const auto& defs = ShippedDefs();
    // Fatal, because the checks below dereference the sections and a missing one would be a null
    // pointer.
    ASSERT_TRUE(defs.Common && defs.Currencies && defs.Resources && defs.MiningPoints && defs.Craft &&
                defs.Upgrades && defs.PassiveIncome && defs.Managers && defs.Ranks && defs.Boosters &&
                defs.LootBoxes && defs.Offers && defs.Placements && defs.Shop && defs.VipOffers &&
                defs.HardTutorials && defs.CleaningPoints && defs.SoftTutorials);
    EXPECT_EQ(defs.Currencies->Currencies.size(), 3u);
    // The three groups add up to 77 resources. These counts are exact, so adding or removing a
    // definition in the shipped data means changing the number here as well.
    EXPECT_EQ(defs.Resources->Resources.size(), 20u + 21u + 36u);
    EXPECT_EQ(defs.MiningPoints->MiningPoints.size(), 40u);
    EXPECT_EQ(defs.Managers->Managers.size(), 15u);
    EXPECT_EQ(defs.Boosters->Boosters.size(), 7u);
    EXPECT_EQ(defs.LootBoxes->LootBoxes.size(), 3u);
    EXPECT_EQ(defs.VipOffers->VipOffers.size(), 2u);
    EXPECT_EQ(defs.Craft->CraftUnits.size(), 2u);
    EXPECT_TRUE(defs.Upgrades->Upgrades.contains("UnlockUnit_CleaningFactory"));
    EXPECT_TRUE(defs.Upgrades->Upgrades.contains("UpgradeCleaning_AddBot"));
}

// Works from label to definition only: a label for an unknown id fails, while a definition that
// has no label is not reported here.
TEST(ShippedContentTest, EveryIdTheLabelsNameIsDefined) {
    const auto& defs = ShippedDefs();
    // The lambdas hold defs by reference, which stays valid because it refers to the static holder
    // and not to a local copy.
    const std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> prefixes{
        {"MiningPoint_Name_", [&](const std::string& id) { return defs.MiningPoints->MiningPoints.contains(id); }},
        {"ProductionResource_", [&](const std::string& id) { return defs.Resources->Resources.contains(id); }},
        {"ManagerName_", [&](const std::string& id) { return defs.Managers->Managers.contains(id); }},
        {"Upgrade_Name_", [&](const std::string& id) { return defs.Upgrades->Upgrades.contains(id); }},
        {"Upgrade_Description_", [&](const std::string& id) { return defs.Upgrades->Upgrades.contains(id); }},
        {"Booster_Name_", [&](const std::string& id) { return defs.Boosters->Boosters.contains(id); }},
        {"LootBox_Name_", [&](const std::string& id) { return defs.LootBoxes->LootBoxes.contains(id); }},
        {"Currency_", [&](const std::string& id) { return defs.Currencies->Currencies.contains(id); }},
    };
    for (const char* key : LabelsMap::AllLabels) {
        std::string k = key;
        // No prefix in the list begins another, so at most one entry applies to a key;
        // "Booster_Name_X" is looked up as "X" among the boosters. A key without a listed prefix
        // is skipped.
        for (const auto& [prefix, defined] : prefixes)
            if (k.starts_with(prefix)) {
                EXPECT_TRUE(defined(k.substr(prefix.size()))) << k;
            }
    }
}

TEST(ShippedContentTest, EveryAssetNameOfTheDocumentIsInTheCatalogue) {
    const auto names = CatalogueNames();
    // Each collected name comes with its path in the document, which the failure messages print to
    // show where the bad name stands.
    const auto assets = Definitions::CollectAssetNames(ShippedDefs());
    for (const auto* list : {&assets.Sprites, &assets.Templates})
        for (const auto& a : *list) EXPECT_TRUE(names.contains(a.Name)) << a.Path << ": " << a.Name;
    // The label list holds character pointers; copying them into strings makes the lookup compare
    // text instead of addresses.
    const std::set<std::string> labels(LabelsMap::AllLabels.begin(), LabelsMap::AllLabels.end());
    for (const auto& a : assets.Labels) EXPECT_TRUE(labels.contains(a.Name)) << a.Path << ": " << a.Name;
}

// The default dictionary must carry both languages, while each remote one is only asked for its
// own.
TEST(ShippedContentTest, EveryLabelHasEnglishAndRussianInEveryTable) {
    struct Table {
        const char* file;
        std::vector<std::string> languages;
    };
    for (const Table& t : {Table{"Localization/DefaultDictionary.csv", {"English", "Russian"}},
                           Table{"Localization/RemoteDictionary_English.csv", {"English"}},
                           Table{"Localization/RemoteDictionary_Russian.csv", {"Russian"}}}) {
        SCOPED_TRACE(t.file);
        auto m = ReadTable(t.file);
        // Together with the check of every key below, the equal size leaves no room for extra keys
        // in the table, provided the label names are distinct.
        EXPECT_EQ(m.LocalizationKeys().size(), LabelsMap::AllLabels.size());
        for (const auto& lang : t.languages) {
            // Fatal checks leave the whole test, so after a missing language the remaining
            // languages and tables are not examined.
            ASSERT_TRUE(m.Localization().contains(lang)) << lang;
            for (const char* key : LabelsMap::AllLabels) {
                ASSERT_TRUE(m.HasLocalization(lang, key)) << lang << " " << key;
                EXPECT_FALSE(m.GetLocalization(lang, key, false).empty()) << lang << " " << key;
            }
        }
    }
}

TEST(ShippedContentTest, PlaceholdersMatchTheArgumentsTheViewsPass) {
    auto m = ReadTable("Localization/DefaultDictionary.csv");
    for (const char* lang : {"English", "Russian"}) {
        for (const char* key : LabelsMap::AllLabels) {
            const std::string text = m.GetLocalization(lang, key, false);
            auto it = FormatArgs().find(key);
            // Zero for labels without an entry, so any numbered placeholder in such a text fails
            // the comparison below.
            const int args = it == FormatArgs().end() ? 0 : it->second;
            // Indexes start at 0: with two arguments 0 and 1 pass and 2 fails. Using fewer
            // placeholders than arguments is accepted here.
            for (int index : PlaceholderIndexes(text))
                EXPECT_LT(index, args) << lang << " " << key << ": " << text;
            if (args > 0) {
                // Filled with as many arguments as the views pass, no item is left standing.
                std::vector<Helpers::FormatArg> values;
                // The value itself is irrelevant; it only must not bring a brace of its own into
                // the result.
                for (int i = 0; i < args; ++i) values.emplace_back(7);
                const std::string formatted = Helpers::FormatArgs(text, values);
                // This also catches items the index pattern does not recognise, such as a brace
                // followed by a letter, if formatting leaves them in place.
                EXPECT_EQ(formatted.find('{'), std::string::npos) << lang << " " << key << ": " << formatted;
            }
        }
    }
    // The reverse direction: an entry whose label was removed, or whose English text no longer has
    // a placeholder, fails here, so the table cannot go stale unnoticed. The Russian text is not
    // asked for a placeholder.
    for (const auto& [key, args] : FormatArgs()) {
        const std::set<std::string> labels(LabelsMap::AllLabels.begin(), LabelsMap::AllLabels.end());
        EXPECT_TRUE(labels.contains(key)) << key;
        EXPECT_FALSE(PlaceholderIndexes(m.GetLocalization("English", key, false)).empty()) << key;
    }
}

TEST(ShippedContentTest, TutorialSpeechesAndTargetsExist) {
    const auto& lines = ShippedDefs().HardTutorials->Lines;
    for (const char* group : {"Main", "MainOnOverlay"}) {
        // Checked fatally so that a missing group ends the test before Get is called for it.
        ASSERT_TRUE(ShippedDefs().HardTutorials->LinesGroup.contains(group));
        for (const auto& id : ShippedDefs().HardTutorials->LinesGroup.Get(group).Lines)
            EXPECT_TRUE(lines.contains(id)) << group << ": " << id;
    }
    auto m = ReadTable("Localization/DefaultDictionary.csv");
    // Speech labels are picked out by the field name in their path. If that field were renamed, no
    // entry would match and this part would pass without checking anything. Only the English text
    // is required here.
    for (const auto& a : Definitions::CollectAssetNames(ShippedDefs()).Labels)
        if (a.Path.find("SpeechLabelKey") != std::string::npos) {
            EXPECT_TRUE(m.HasLocalization("English", a.Name)) << a.Path;
        }
}

} // namespace
