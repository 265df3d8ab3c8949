/*
 * Tests how definition documents become a holder: the binding of small inline documents, the
 * errors for bad ones, lookups by id, and loading from section files or from the joined resource.
 * Inline cases are tables that one loop runs, so a new rule usually needs just a new entry. Larger
 * tests start from the fixture document and compare holders by their serialised text. Resource
 * roots and the type registry are global, so the tests that depend on roots set and clear them
 * themselves.
 */
#include <gtest/gtest.h>
#include "Assets/AssetFolders.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "Assets/TextResources.h"
#include "Core/Client/Serialization/SharedSerializer.h"
#include "Definitions/DefinitionTypes.h"
#include "Definitions/DefinitionsLoader.h"
#include "Definitions/DefinitionsValidator.h"
#include "DefinitionsFixture.h"
#include "Json/Json.h"

using namespace Definitions;
namespace pj = platform::json;
namespace fs = std::filesystem;

namespace {

// Binding alone, as the loader reads; these small documents need not pass the validator.
std::shared_ptr<DefinitionsHolder> Read(const std::string& text) {
    // Runs on every read, so registration has to tolerate being repeated.
    RegisterDefinitionTypes();
    return Core::Client::SharedSerializer().DeserializeString<DefinitionsHolder>(text);
}

// Returns only the key and value, without braces or a trailing comma. The caller places it inside
// an object and adds the comma when more keys follow.
std::string Type(const std::string& name, const std::string& assembly = "Definitions") {
    return "\"$type\": \"" + name + ", " + assembly + "\"";
}

struct ReadCase {
    const char* Name;
    std::string Document;
    // Gets a holder that is known to exist, but a section the document leaves out is still null in
    // it.
    std::function<void(const DefinitionsHolder&)> Check;
};

struct FailCase {
    const char* Name;
    std::string Document;
    std::string Message;  // a part of the error's message
};

// Every key and value of `part` is in `whole` (numbers compared as numbers).
void ExpectContains(const pj::Json& whole, const pj::Json& part, const std::string& path) {
    // One-way for objects: extra keys in whole are accepted, so {"a": 1, "b": 2} contains {"a":
    // 1.0}. Arrays are stricter and must match in length and position.
    if (part.is_object()) {
        // A fatal failure leaves only this call of the helper; the callers further up go on with
        // their next key or element.
        ASSERT_TRUE(whole.is_object()) << path;
        for (auto it = part.begin(); it != part.end(); ++it) {
            ASSERT_TRUE(whole.contains(it.key())) << path << "." << it.key() << " was lost";
            ExpectContains(whole[it.key()], it.value(), path + "." + it.key());
        }
    } else if (part.is_array()) {
        ASSERT_TRUE(whole.is_array()) << path;
        ASSERT_EQ(whole.size(), part.size()) << path;
        for (size_t i = 0; i < part.size(); ++i) ExpectContains(whole[i], part[i], path + "[" + std::to_string(i) + "]");
    } else if (part.is_number()) {
        ASSERT_TRUE(whole.is_number()) << path;
        // Both sides are read as doubles, so 5 and 5.0 are equal even though the JSON number kinds
        // differ.
        EXPECT_EQ(whole.get<double>(), part.get<double>()) << path;
    } else {
        EXPECT_EQ(whole, part) << path;
    }
}

void CollectTypes(const pj::Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "$type") {
                // The first key is taken from the parsed object, so this check relies on the
                // parser keeping the order of the document.
                EXPECT_EQ(j.begin().key(), "$type") << "\"$type\" is not first in " << it.value();
                out.insert(it.value().get<std::string>());
            } else {
                CollectTypes(it.value(), out);
            }
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectTypes(e, out);
    }
}

} // namespace

TEST(DefinitionsLoader, BindingCases) {
    // The trigger field is polymorphic, so the quest in the null case has to name its concrete
    // type.
    const std::string trigger = Type("Definitions.Ranks.QuestTriggers.CurrencyQuestTriggerDef");
    const std::vector<ReadCase> cases = {
        {"absent section stays null", R"({"Currencies": {}})",
         [](const DefinitionsHolder& d) {
             EXPECT_NE(d.Currencies, nullptr);
             EXPECT_EQ(d.Craft, nullptr);
             EXPECT_EQ(d.SoftTutorials, nullptr);
         }},
        {"absent collections keep their defaults", R"({"Craft": {}, "MiningPoints": {}, "LootBoxes": {}})",
         [](const DefinitionsHolder& d) {
             // Here the sections are present but empty, so they can be dereferenced and only their
             // collections are missing.
             EXPECT_TRUE(d.Craft->Recipes.empty());
             EXPECT_TRUE(d.MiningPoints->MiningPointProductionGradesLevels.empty());
             EXPECT_TRUE(d.MiningPoints->MiningPointShipCapacityGradesLevels.empty());
             EXPECT_TRUE(d.MiningPoints->MiningPointShipSpeedGradesLevels.empty());
             EXPECT_TRUE(d.LootBoxes->LootBoxViews.empty());
         }},
        {"null keeps the constructor's default",
         R"({"Currencies": {"Currencies": {"Soft": {}}}, "Ranks": {"Ranks": [{"Quests": [{"Trigger": {)" + trigger +
             R"(, "CurrencyId": "Soft", "TargetValue": null}}]}]}})",
         [](const DefinitionsHolder& d) { EXPECT_EQ(d.Ranks->Ranks[0].Quests[0].Trigger->TargetValue, 1); }},
        {"unknown keys are ignored",
         R"({"Nope": 1, "Craft": {"Nope": [1], "Recipes": [{"OutputResourceId": "A", "Extra": {}}]}})",
         [](const DefinitionsHolder& d) { EXPECT_EQ(d.Craft->Recipes.at(0).OutputResourceId, "A"); }},
        {"a repeated recipe output is kept; lookups take the first",
         R"({"Craft": {"Recipes": [{"OutputResourceId": "A", "UnlockPrice": 1}, {"OutputResourceId": "A", "UnlockPrice": 2}]}})",
         [](const DefinitionsHolder& d) {
             EXPECT_EQ(d.Craft->Recipes.size(), 2u);
             // The lookup returns the first entry, whose price is 1; the second entry with price 2
             // stays in the list but is not reached by id.
             EXPECT_EQ(d.GetRecipe("A").UnlockPrice, 1);
         }},
        {"enumeration map keys are member names, values numbers",
         R"({"Managers": {"Managers": {"M": {"Tier": 2}}, "OneCardPriceHard": {"Rare": 10, "Legendary": 30}}})",
         [](const DefinitionsHolder& d) {
             const auto& m = d.GetManager("M");
             // The document gives the tier as the number 2, whereas the price map uses the member
             // names as keys; both forms must resolve to the same enumeration.
             EXPECT_EQ(m.Tier, Enums::Tier::Epic);
             EXPECT_FALSE(m.ManagerUpgrades.ProductionSpeed || m.ManagerUpgrades.ShipSpeed || m.ManagerUpgrades.ShipCapacity);
             EXPECT_EQ(d.Managers->OneCardPriceHard.Get(Enums::Tier::Legendary), 30);
             EXPECT_EQ(d.Managers->ViewBehaviour, nullptr);
         }},
        {"integer map keys are decimal text and keep document order",
         R"({"SoftTutorials": {"IdleTimeByRank": {"1": 30, "5": 20, "10": 10}}})",
         [](const DefinitionsHolder& d) {
             const auto& s = *d.SoftTutorials;
             EXPECT_EQ(s.IdleTimeByRank.begin()->first, 1);
             // The value comes from the highest listed rank that is not above the one asked for.
             // Rank 0 lies below the first entry and gives 0, rank 4 still uses the entry for 1,
             // rank 5 hits its own entry, and 99 falls back to the entry for 10.
             EXPECT_EQ(s.IdleTimeForRank(0), 0);
             EXPECT_EQ(s.IdleTimeForRank(4), 30);
             EXPECT_EQ(s.IdleTimeForRank(5), 20);
             EXPECT_EQ(s.IdleTimeForRank(99), 10);
         }},
        {"string maps keep document order", R"({"Currencies": {"Currencies": {"Soft": {}, "Hard": {}, "Alpha": {}}}})",
         [](const DefinitionsHolder& d) {
             std::vector<std::string> keys;
             for (const auto& [k, v] : d.Currencies->Currencies) keys.push_back(k);
             // "Alpha" stands last in the document, so a map sorted by key would put it first and
             // fail.
             EXPECT_EQ(keys, (std::vector<std::string>{"Soft", "Hard", "Alpha"}));
         }},
        {"the concrete trigger of the cleaning section needs no $type",
         R"({"CleaningPoints": {"UnlockRank": {"Rank": 7}}})",
         [](const DefinitionsHolder& d) { EXPECT_EQ(d.CleaningPoints->UnlockRank->Rank, 7); }},
        {"a click step without ClickCount waits for one press",
         R"({"HardTutorials": {"Lines": {"L": {"Steps": [{)" +
             Type("Definitions.HardTutorials.Steps.ClickButtonTutorialStepDef") + R"(, "StepIndex": 3}]}}}})",
         [](const DefinitionsHolder& d) {
             const auto& line = d.GetTutorialLine("L");
             auto* step = dynamic_cast<const HardTutorials::Steps::ClickButtonTutorialStepDef*>(line.Steps.at(0).get());
             // Leaves only this lambda on failure, which is enough to protect the dereferences
             // below.
             ASSERT_NE(step, nullptr);
             EXPECT_EQ(step->ClickCount, 1);
             EXPECT_FALSE(step->SendAnalytics);
             EXPECT_EQ(line.Condition, nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto defs = Read(c.Document);
        // Guards the dereference in the next line. Being fatal in the test body, it also skips the
        // cases that remain.
        ASSERT_NE(defs, nullptr);
        c.Check(*defs);
    }
}

TEST(DefinitionsLoader, ReadFailures) {
    const std::string bonusless = R"({"Upgrades": {"Upgrades": {"U": {"UpgradeBonus": {"BotsCount": 1}}}}})";
    // The type name cases fail at different stages: one for its assembly, one for its namespace,
    // one because no record has that name, and one because the record exists but is no reward.
    const std::vector<FailCase> cases = {
        {"literal null document", "null", "The definitions document is null."},
        {"not JSON", "{\"Craft\": ", "parse"},
        {"wrong kind for a key", R"({"Craft": {"Recipes": {}}})", "Recipes: expected an array"},
        {"reward from another assembly",
         R"({"Offers": {"Offers": {"O": {"Rewards": [{)" + Type("Definitions.Rewards.NoAdsRewardDef", "Other") + "}]}}}}",
         "Not allowed BindToType from different assembly: Other"},
        {"a Game. name in the Definitions assembly passes the binder but names no record",
         R"({"Offers": {"Offers": {"O": {"Rewards": [{)" + Type("Game.Rewards.NoAdsRewardDef") + "}]}}}}",
         "Game.Rewards.NoAdsRewardDef"},
        {"a name outside both namespaces",
         R"({"Offers": {"Offers": {"O": {"Rewards": [{)" + Type("System.Object", "Game") + "}]}}}}",
         "Not allowed BindToType type: System.Object"},
        {"upgrade bonus without $type", bonusless, "cannot be instantiated"},
        {"shop block without $type", R"({"Shop": {"ShopBlocks": [{"ShopBlockId": "B"}]}})", "cannot be instantiated"},
        {"a reward of the wrong family",
         R"({"Offers": {"Offers": {"O": {"Rewards": [{)" + Type("Definitions.GameEvents.RankReachedGameEventTriggerDef") + "}]}}}}",
         "is not compatible with"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The path is never read, since the document is passed as text. A new loader per case
        // makes the null check at the end independent of earlier cases.
        DefinitionsLoader loader("unused");
        try {
            loader.LoadFromString(c.Document);
            // Records the failure without leaving the loop, so the other cases still run.
            ADD_FAILURE() << "read succeeded";
        } catch (const platform::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
        // A failed read must not publish a partly filled holder.
        EXPECT_EQ(loader.Defs(), nullptr);
    }
}

TEST(DefinitionsLoader, MissingIdsRaiseTheMissingKeyErrorNamingTheId) {
    auto defs = DefinitionsTests::LoadFixture();
    // Has no sections at all, so the lookup of a currency in it shows that a null section gives
    // the same missing key error as an unknown id.
    DefinitionsHolder empty;
    // The first member is the id as it must appear in the message: numbers are written as decimal
    // text, so -1 becomes "-1", and the tier appears by its member name.
    const std::vector<std::pair<const char*, std::function<void()>>> lookups = {
        {"Mine_99", [&] { defs->GetMiningPoint("Mine_99"); }},
        {"Resource_99", [&] { defs->GetResource("Resource_99"); }},
        {"Nope", [&] { defs->GetRecipe("Nope"); }},
        {"Vip_Nope", [&] { defs->GetVipOffer("Vip_Nope"); }},
        {"3", [&] { defs->GetRank(3); }},
        {"-1", [&] { defs->GetRank(-1); }},
        {"Epic", [&] { defs->LootBoxes->LootBoxTierSettings.Get(Enums::Tier::Epic); }},
        {"Soft", [&] { empty.GetCurrency("Soft"); }},
    };
    for (const auto& [id, lookup] : lookups) {
        try {
            lookup();
            ADD_FAILURE() << id << " was found";
        } catch (const platform::KeyNotFoundException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("The given key '") + id + "' was not present in the dictionary.");
        }
    }
    // Successful lookups in the same fixture show that the errors above come from the ids and not
    // from a document that failed to load.
    EXPECT_EQ(defs->GetRank(2).RankImage, "RankScene_2");
    EXPECT_EQ(defs->GetMiningPoint("Mine_02").ProductionResources.size(), 2u);
}

TEST(DefinitionsLoader, GamePathAndEditorPathGiveTheSameHolder) {
    auto editor = DefinitionsTests::LoadFixture();
    ASSERT_NE(editor, nullptr);

    platform::TextResources::AddRoot(DefinitionsTests::JoinedFixtureRoot());
    DefinitionsLoader game(DefinitionsLoader::EditorDefinitionsPath);
    game.LoadFromResources();
    // The root is needed only while the resource is read; dropping it keeps the fixture document
    // from being found by later tests.
    platform::TextResources::ClearRoots();
    ASSERT_NE(game.Defs(), nullptr);

    Core::Client::SharedSerializer serializer;
    // Comparing the serialised text covers every value the serializer writes without needing an
    // equality operator on the definition types.
    EXPECT_EQ(serializer.SerializeString(*game.Defs()), serializer.SerializeString(*editor));
    EXPECT_EQ(game.DefsPath(), std::string(platform::SourceAssetsFolder()) + "/Definitions");
}

TEST(DefinitionsLoader, MissingResourceAndBrokenSectionKeepThePreviousHolder) {
    // With no roots left, the resource cannot be found, whatever earlier tests have added.
    platform::TextResources::ClearRoots();
    DefinitionsLoader loader("unused");
    EXPECT_THROW(loader.LoadFromResources(), platform::IOException);
    EXPECT_EQ(loader.Defs(), nullptr);

    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("dravolt_defs_" + std::to_string(::getpid()));
    // Removes leftovers of an earlier run that had the same process id; the plain copy below
    // reports an error when a file already exists.
    fs::remove_all(folder);
    fs::copy(DefinitionsTests::FixtureSections(), folder);
    DefinitionsLoader editor(folder.string());
    editor.Load();
    // Holding the shared pointer keeps the first holder alive, so the comparisons below test for
    // the identical object and not for equal content.
    auto first = editor.Defs();
    ASSERT_NE(first, nullptr);

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load reads it. It is valid JSON of the wrong kind, which makes binding fail rather than
    // parsing.
    std::ofstream(folder / "Craft.json") << "{\"Recipes\": 5}";
    EXPECT_THROW(editor.Load(), platform::JsonException);
    EXPECT_EQ(editor.Defs(), first);

    fs::remove(folder / "Craft.json");
    // A missing section file is an error when loading from the folder, unlike a section key that
    // is missing from a joined document, which just leaves a null section.
    EXPECT_THROW(editor.Load(), platform::IOException);
    EXPECT_EQ(editor.Defs(), first);
    fs::remove_all(folder);
}

TEST(DefinitionsLoader, RoundTripOfEveryPolymorphicKind) {
    auto defs = DefinitionsTests::LoadFixture();
    std::ifstream in(DefinitionsTests::JoinedFixtureRoot() + "/Definitions.json");
    std::stringstream text;
    text << in.rdbuf();
    const pj::Json document = pj::Parse(text.str());

    Core::Client::SharedSerializer serializer;
    const std::string written = serializer.SerializeString(*defs);
    const pj::Json output = pj::Parse(written);
    // Checks containment rather than equality, because the writer may add keys the document leaves
    // out. An empty path makes reported locations start with a dot.
    ExpectContains(output, document, "");

    std::set<std::string> inDocument, inOutput;
    CollectTypes(document, inDocument);
    CollectTypes(output, inOutput);
    std::set<std::string> registered;
    // The assembly name is appended so that the entries have the same form as the "$type" values
    // gathered from the two documents.
    for (const auto& name : RegisteredDefinitionTypeNames()) registered.insert(name + ", Definitions");
    // Has to be raised when a definition type is registered, and the fixture then needs a record
    // of that type for the comparison below.
    EXPECT_EQ(registered.size(), 90u);
    // Set equality works both ways: it fails for a registered type the fixture lacks and for a
    // "$type" that is not registered.
    EXPECT_EQ(inDocument, registered) << "the fixture should hold one record of every polymorphic kind";
    EXPECT_EQ(inOutput, registered);

    auto again = serializer.DeserializeString<DefinitionsHolder>(written);
    // Reading the written text and writing it again must change nothing, which catches values that
    // are written in a form the reader drops or alters.
    EXPECT_EQ(serializer.SerializeString(*again), written);
}
