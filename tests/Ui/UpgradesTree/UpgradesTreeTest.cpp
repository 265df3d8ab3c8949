// The upgrades tree: its generated template against the definitions, the refusal of a tree
// with two nodes of one id, the connector halves, and the whole client by taps: the start
// node, a node's lock reasons, its marker, its prices, its unlock and the lit connectors, and
// the scroll to a node.
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Ui/UiManager.h"
#include "Backend/HeadlessBackend.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Helpers/ColorHelper.h"
#include "Scene/GameObject.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/Helpers/UiColors.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Ui/UpgradesTree/UpgradesTree.h"

namespace {

using AppSystems::DependencyScope;
using TestSupport::PlayerInput;

// The path is taken from the repository folder above the tests. A file that cannot be opened makes
// parse throw, so a wrong path fails the test instead of giving an empty document.
nlohmann::json ReadJson(const std::string& relative) {
    std::ifstream in(std::string(DRAVOLT_TESTS_SOURCE_DIR) + "/../" + relative);
    return nlohmann::json::parse(in);
}

// Goes down the template depth first and adds to the caller's counts, so one pair of maps serves
// the whole recursion. A count of 2 reveals a duplicate that a set would hide. The key of a
// connector is its upper id, then its lower id.
void Walk(const nlohmann::json& node, std::map<std::string, int>& nodes, std::map<std::pair<std::string, std::string>, int>& lines) {
    for (const auto& component : node.value("Components", nlohmann::json::array())) {
        // Looking up a key on something that is not an object would throw, so such entries are
        // passed over. Those that are objects need a Type.
        if (!component.is_object()) continue;
        if (component["Type"] == "WidgetUpgradeInTree") ++nodes[component["UpgradeId"].get<std::string>()];
        if (component["Type"] == "WidgetUpgradeLine") ++lines[{component["Top"].get<std::string>(), component["Bottom"].get<std::string>()}];
    }
    for (const auto& child : node.value("Children", nlohmann::json::array())) Walk(child, nodes, lines);
}

TEST(UpgradesTreeTemplate, EveryUpgradeHasOneNodeAndEveryRequiredUpgradeOneConnector) {
    const auto upgrades = ReadJson("assets/Definitions/Upgrades.json")["Upgrades"];
    std::map<std::string, int> nodes;
    std::map<std::pair<std::string, std::string>, int> lines;
    Walk(ReadJson("assets/Ui/Templates/DialogUpgradesTree.json"), nodes, lines);
    // The start node has the empty id and no entry among the definitions, so it is put in by hand.
    std::map<std::string, int> expectedNodes{{"", 1}};
    std::map<std::pair<std::string, std::string>, int> expectedLines;
    for (const auto& [id, upgrade] : upgrades.items()) {
        expectedNodes[id] = 1;
        const auto& required = upgrade["RequiredUpgrades"];
        // One that requires nothing hangs from the start node.
        if (required.empty()) expectedLines[{"", id}] = 1;
        // An upgrade C that requires A and B expects the connectors (A, C) and (B, C). Assigning 1
        // rather than adding means a required id listed twice still expects one connector.
        for (const auto& r : required) expectedLines[{r.get<std::string>(), id}] = 1;
    }
    // Comparing whole maps catches missing, extra and repeated entries alike, and a failure prints
    // both sides.
    EXPECT_EQ(nodes, expectedNodes);
    EXPECT_EQ(lines, expectedLines);
}

TEST(UpgradesTreeTemplate, TwoNodesOfOneIdOrAConnectorToNoNodeAreRefused) {
    struct Row {
        const char* name;
        std::vector<std::string> nodes;
        std::pair<std::string, std::string> line;
        bool refused;
    };
    // The first row proves that CheckTree accepts a good tree, so the two refusals are due to the
    // repeated id A and the unknown id Gone and not to the way the trees are built.
    const Row rows[] = {
        {"a sound tree", {"", "A", "B"}, {"A", "B"}, false},
        {"two nodes of one id", {"", "A", "A"}, {"", "A"}, true},
        {"a connector to no node", {"", "A"}, {"A", "Gone"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto root = platform::GameObject::Create("Tree");
        for (const std::string& id : row.nodes) {
            auto child = platform::GameObject::Create("Node", &root->transform());
            auto* node = child->AddComponent<Ui::WidgetUpgradeInTree>();
            node->_upgradeId = id;
            // The start point is the node with the empty id, the same convention the template
            // follows.
            node->_isStartPoint = id.empty();
        }
        auto* line = platform::GameObject::Create("Line", &root->transform())->AddComponent<Ui::WidgetUpgradeLine>();
        line->_topNodeId = row.line.first;
        line->_bottomNodeId = row.line.second;
        if (row.refused)
            EXPECT_THROW(Ui::DialogUpgradesTree::CheckTree(root->transform(), "Tree"), platform::FormatException);
        else
            EXPECT_NO_THROW(Ui::DialogUpgradesTree::CheckTree(root->transform(), "Tree"));
        // Each row builds its own tree, and the old one is destroyed before the next is made.
        platform::GameObject::Destroy(root.get());
    }
}

TEST(UpgradesTreeLine, AHalfIsSelectedLitOrInactiveByTheTable) {
    // Three different colours, so that a result can be traced to one argument.
    const glm::vec4 lit(0, 0, 1, 1), inactive(0.5f, 0.5f, 0.5f, 1), selected(1, 1, 0, 1);
    struct Row {
        bool selected, unlocked, canBeUnlocked;
        glm::vec4 expected;
    };
    // Selected wins over everything, as the second row shows with all three flags set. After that,
    // either unlocked or able to be unlocked is enough for the lit colour, and inactive is left
    // for the case where no flag is set.
    const Row rows[] = {
        {true, false, false, selected}, {true, true, true, selected}, {false, true, false, lit},
        {false, false, true, lit},       {false, false, false, inactive},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Ui::WidgetUpgradeLine::HalfColor(row.selected, row.unlocked, row.canBeUnlocked, lit, inactive, selected), row.expected);
}

class UpgradesTreeTest : public TestSupport::HeadlessClientFixture {
protected:
    UpgradesTreeTest() : HeadlessClientFixture("dravolt_upgrades_tree_") {}

    // Starts the client, finishes the tutorials, unlocks the footer button and opens the tree by a
    // real tap. The rank asked for is set last, with the dialog already open, so a test may read
    // the tree at rank 1 although the entry needs rank 2. Gives null when the current dialog is
    // not the tree, which callers check first.
    Ui::DialogUpgradesTree* OpenByTheFooter(int rank) {
        Start();
        RunUntilLoaded(Backend, 900);
        auto& context = Get<AppSystems::GameContext>();
        for (const auto& [line, def] : context.Defs->HardTutorials->Lines) context.GameData->HardTutorial.LineSavePoints[line] = "Finish";
        Get<AppSystems::UnlockUiManager>().HandleUnlockUiTutorialStep(Definitions::Enums::LockedUiTags::ButtonLobbyUpgrades);
        // The footer's research entry opens at rank 2; the tree is then read at `rank`.
        SetRank(2);
        Player.Frames(60);
        auto* button = Get<Game::GameScreensController>().GetLobbyButton(AppSystems::LobbyMenuButtonType::Upgrades);
        Player.Tap(PlayerInput::CentreOf(button->ButtonUiRect()->transform()));
        Settle();
        SetRank(rank);
        return dynamic_cast<Ui::DialogUpgradesTree*>(Get<Game::LobbyDialogsController>().CurrentDialog());
    }
    // Writing to the data directly tells nobody, so the event is raised by hand. The value is
    // written first because listeners read the rank when they are called.
    static void SetRank(int rank) {
        auto& ranks = Get<Game::RanksLogicManager>();
        ranks.Data().Rank = rank;
        ranks.OnRankChanged.Invoke();
    }
    template <class T>
    static T& Get() {
        // The result is dereferenced unchecked, so the game scope must exist and hold T: call this
        // after Start.
        return *DependencyScope::Game()->Resolve<T>();
    }
    static Game::ProductionResourcesLogicManager& Resources() { return Get<Game::ProductionResourcesLogicManager>(); }
    // The tap goes to a place on the screen, so the node has to be in view; scroll to a deep one
    // first. The frames let the tap take effect before the panel is read.
    void TapNode(Ui::DialogUpgradesTree& tree, const std::string& id) {
        Player.Tap(PlayerInput::CentreOf(tree.Nodes().at(id)->transform()));
        Player.Frames(3);
    }
    // Direction matters: the required upgrade is the upper id. With the ids swapped the result is
    // null.
    static const Ui::WidgetUpgradeLine* LineBetween(const Ui::DialogUpgradesTree& tree, const std::string& upper, const std::string& lower) {
        for (const auto* line : tree.Lines())
            if (line->_topNodeId == upper && line->_bottomNodeId == lower) return line;
        return nullptr;
    }
    // The lit colour belongs to the upgrade's group, so the two halves of one connector can be lit
    // in different colours when its ends are in different groups.
    static glm::vec4 GroupLine(const std::string& upgradeId) {
        const auto& defs = *Get<AppSystems::GameContext>().Defs->Upgrades;
        return Helpers::ColorHelper::ToColor(defs.UpgradeGroups.Get(defs.Upgrades.Get(upgradeId).UpgradeGroup).LineColor.ColorHex);
    }
    void Settle() { Player.Frames(90); }

    // Declared before Player, which is built from it: members are initialised in the order of
    // their declaration.
    platform::HeadlessBackend Backend;
    PlayerInput Player{Backend};
};

TEST_F(UpgradesTreeTest, ThePlayerSelectsReadsTheReasonsAndUnlocksAnUpgradeWhoseConnectorsLightByHalves) {
    auto* tree = OpenByTheFooter(1);
    ASSERT_NE(tree, nullptr);
    auto* panel = tree->Panel();
    const std::string refinery = "UnlockCraftUnit_Materials", child = "CraftSpeed_Materials_01";

    // The start node: selected, the panel stays empty.
    TapNode(*tree, "");
    EXPECT_EQ(tree->SelectedUpgradeId(), "");
    EXPECT_FALSE(panel->_goActive->activeSelf());
    EXPECT_TRUE(panel->_goInactive->activeSelf());

    // Below its rank: the rank's reason only, no prices, no button.
    TapNode(*tree, refinery);
    EXPECT_EQ(tree->SelectedUpgradeId(), refinery);
    EXPECT_TRUE(panel->_goActive->activeSelf());
    EXPECT_TRUE(panel->_labelLockReasonRank->gameObject().activeSelf());
    EXPECT_EQ(panel->_labelLockReasonRank->text(), "Requires rank 2");
    EXPECT_FALSE(panel->_labelsLockReasonUpgrade[0]->gameObject().activeSelf());
    EXPECT_FALSE(panel->GetWidgetUpgradeButton()->gameObject().activeSelf());
    EXPECT_FALSE(tree->Nodes().at(refinery)->MarkerShown());

    // At its rank but short of resources: prices and the button, no marker; the price rows
    // change colour only on their own resource's change.
    SetRank(2);
    Player.Frames(3);
    auto& upgrades = Get<Game::UpgradesLogicManager>();
    // This is true while the player still has too few resources, so it speaks of rank and required
    // upgrades, not of the price.
    ASSERT_TRUE(upgrades.CheckUpgradeCanBeUnlocked(refinery));
    TapNode(*tree, refinery);
    ASSERT_EQ(panel->Prices().size(), 2u); // Resource_1 60, Resource_2 40
    EXPECT_TRUE(panel->GetWidgetUpgradeButton()->gameObject().activeSelf());
    EXPECT_FALSE(tree->Nodes().at(refinery)->MarkerShown());
    auto* first = panel->Prices()[0];
    EXPECT_EQ(first->_labelAmount->color(), Ui::UiColors::TextColorRed);
    // The counter shows whether a row was refreshed at all, which the colour alone could not: a
    // needless refresh would leave it red just the same.
    const int before = first->Refreshes();
    Resources().Add("Resource_2", 40);
    EXPECT_EQ(first->Refreshes(), before) << "another resource's change leaves the row alone";
    EXPECT_EQ(panel->Prices()[1]->_labelAmount->color(), Ui::UiColors::TextColorGreen);
    // Exactly the price is enough: 60 of 60 turns the row green, with one refresh for one change.
    Resources().Add("Resource_1", 60);
    EXPECT_EQ(first->Refreshes(), before + 1);
    EXPECT_EQ(first->_labelAmount->color(), Ui::UiColors::TextColorGreen);
    EXPECT_EQ(first->_labelAmount->text(), "60/60");

    // Affordable: the marker; the connector to its child is dark on both halves.
    tree->Nodes().at(refinery)->RefreshView();
    EXPECT_TRUE(tree->Nodes().at(refinery)->MarkerShown());
    // Selection moves to the start node because a selected node's half takes the selected colour,
    // which would hide whether it is lit.
    TapNode(*tree, "");
    const auto* line = LineBetween(*tree, refinery, child);
    ASSERT_NE(line, nullptr);
    const glm::vec4 inactive = line->_inactiveColor;
    EXPECT_EQ(line->TopColor(), GroupLine(refinery)) << "an available node already lights the half below it";
    EXPECT_EQ(line->BottomColor(), inactive);

    // The unlock: resources spent, the panel says so, the parent's half is lit and the
    // child's half stays dark until the child is unlocked.
    TapNode(*tree, refinery);
    // Two taps in a row, and the amount checked below is exactly 0: the 60 was taken once.
    Player.Tap(PlayerInput::CentreOf(panel->GetWidgetUpgradeButton()->transform()));
    Player.Tap(PlayerInput::CentreOf(panel->GetWidgetUpgradeButton()->transform()));
    Player.Frames(5);
    EXPECT_TRUE(upgrades.CheckIsUpgradeUnlocked(refinery));
    EXPECT_EQ(Resources().GetValue("Resource_1"), 0.0);
    EXPECT_TRUE(panel->_goUnlocked->activeSelf());
    EXPECT_FALSE(tree->Nodes().at(refinery)->MarkerShown());
    TapNode(*tree, "");
    EXPECT_EQ(line->TopColor(), GroupLine(refinery));
    EXPECT_EQ(line->BottomColor(), inactive);
    // Here the upgrade is the lower end, so its state decides the bottom half; on the connector to
    // its child it decides the top one.
    EXPECT_EQ(LineBetween(*tree, "", refinery)->BottomColor(), GroupLine(refinery)) << "the unlocked node lights the half above it";
    // No frame is run between the unlock and the check, so the connector has to change colour
    // during this call.
    upgrades.UnlockUpgradeNoCharge(child);
    EXPECT_EQ(line->BottomColor(), GroupLine(child));
}

TEST_F(UpgradesTreeTest, ALockedNodeNamesItsRankAndTheLockedRequiredUpgradesInTheirOrder) {
    auto* tree = OpenByTheFooter(1);
    ASSERT_NE(tree, nullptr);
    auto* panel = tree->Panel();
    auto& upgrades = Get<Game::UpgradesLogicManager>();
    const std::string id = "ResourceSellPriceIncrease_Materials"; // rank 9; Raw, then Products
    auto& localization = Get<AppSystems::LocalizationManager>();
    // The wanted text is built from the localized upgrade name, so renaming an upgrade does not
    // break the test.
    const auto reason = [&](const char* upgrade) { return "Requires " + localization.GetLabel(std::string("Upgrade_Name_") + upgrade); };
    struct Row {
        const char* name;
        int rank;
        std::vector<const char*> unlocked;
        bool rankReason;
        std::vector<const char*> reasons;
    };
    // The rows share one client and build on each other: an upgrade unlocked in one row stays
    // unlocked in later ones, so their order matters.
    const Row rows[] = {
        {"rank and both", 1, {}, true, {"ResourceSellPriceIncrease_Raw", "UnlockCraftUnit_Products"}},
        {"the rank reached: both", 9, {}, false, {"ResourceSellPriceIncrease_Raw", "UnlockCraftUnit_Products"}},
        {"one unlocked: the other", 9, {"ResourceSellPriceIncrease_Raw"}, false, {"UnlockCraftUnit_Products"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetRank(row.rank);
        for (const char* u : row.unlocked) upgrades.UnlockUpgradeNoCharge(u);
        ASSERT_NE(tree->GetUpgradeWidgetAndScrollToIt(id), nullptr);
        // The scroll takes time. Tapping before it ends would aim at a node that is still moving.
        Player.Frames(45);
        TapNode(*tree, id);
        EXPECT_EQ(panel->_labelLockReasonRank->gameObject().activeSelf(), row.rankReason);
        // Goes over the labels and not the reasons, so that unused labels are checked to be
        // hidden. In the last row one reason is left, and labels 1 and 2 must be off.
        for (size_t i = 0; i < panel->_labelsLockReasonUpgrade.size(); ++i) {
            auto* label = panel->_labelsLockReasonUpgrade[i];
            EXPECT_EQ(label->gameObject().activeSelf(), i < row.reasons.size()) << i;
            if (i < row.reasons.size()) {
                EXPECT_EQ(label->text(), reason(row.reasons[i])) << i;
            }
        }
    }
    // More locked upgrades than labels: the first ones fit.
    Definitions::Upgrades::UpgradeDef many;
    many.RequiredUpgrades = {"UnlockMiningPoints_09", "UnlockMiningPoints_10", "UnlockMiningPoints_11", "UnlockMiningPoints_12"};
    // GetLockReasons returns all four without cutting the list, while the panel has three labels,
    // so whoever fills the labels must stop at their number.
    EXPECT_EQ(Ui::WidgetUpgrade::GetLockReasons(upgrades, id, many).Upgrades.size(), 4u);
    EXPECT_EQ(panel->_labelsLockReasonUpgrade.size(), 3u);
}

TEST_F(UpgradesTreeTest, TheQuestHintScrollsToANodeAndGetsNullForAnIdWithout) {
    auto* tree = OpenByTheFooter(1);
    ASSERT_NE(tree, nullptr);
    // The normalized position is 1 at the top, where the start node is, and 0 at the bottom.
    EXPECT_FLOAT_EQ(tree->_scrollRect->verticalNormalizedPosition(), 1.0f) << "opens at the start";
    // An unknown id gives null rather than an exception, unlike the lookup in TapNode, so a caller
    // must test the result.
    EXPECT_EQ(tree->GetUpgradeWidgetAndScrollToIt("Nothing"), nullptr);
    auto* deepest = tree->GetUpgradeWidgetAndScrollToIt("UnlockMiningPoints_12");
    ASSERT_NE(deepest, nullptr);
    Player.Frames(45);
    EXPECT_LT(tree->_scrollRect->verticalNormalizedPosition(), 0.05f);
    // The node is in view: a tap reaches it.
    TapNode(*tree, "UnlockMiningPoints_12");
    EXPECT_EQ(tree->SelectedUpgradeId(), "UnlockMiningPoints_12");
}

} // namespace
