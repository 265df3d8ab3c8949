/*
 * Gives C++ names to text ids that have to match, letter for letter, the ids in the data and the
 * ids under which objects register. The compiler checks the constant's name but not its text, so
 * an altered value still builds and then simply finds no match. The structs hold static members
 * only and need no instance. HardTutorialElements also offers its ids as one array, which has to
 * be extended by hand along with the constants.
 */
#pragma once
// Fixed ids that the code and the tutorial data share.
#include <array>

#include "Json/Reflect.h"

namespace Definitions::Constants {

// The currency ids the code names.
struct Currencies {
    // Compare these through std::string or std::string_view: == between two const char* values
    // compares addresses, not letters.
    static constexpr const char* Soft = "Soft";
    static constexpr const char* Hard = "Hard";
    static constexpr const char* ManagerUpgrade = "ManagerUpgrade";
};

// The sign-in platforms; not part of the document.
enum class PlatformType { None = 0, GooglePlay = 1, Apple = 2, Facebook = 3, DeviceId = 4, GameCenter = 5 };
// Lists the enumerators a second time, so a new platform has to be added in both places.
DRAVOLT_ENUM_NAMES(PlatformType, None, GooglePlay, Apple, Facebook, DeviceId, GameCenter)

// The two line groups the lobby starts, and the save point that ends a line.
struct HardTutorialLines {
    // The other group's id begins with this whole text, so compare complete ids: a prefix test for
    // "Main" would also accept "MainOnOverlay".
    static constexpr const char* Main = "Main";
    static constexpr const char* MainOnOverlay = "MainOnOverlay";
    // Names a save point, not a line group like the two constants above, so it is no valid group
    // id.
    static constexpr const char* FinishPointId = "Finish";
};

// Design ids the tutorial code names.
struct HardTutorialGameConstants {
    // These are design ids with a two-digit number. The tutorial targets below write the same
    // mines as Mine1 and Mine2, so neither form can stand in for the other.
    static constexpr const char* MiningPoint1 = "Mine_01";
    static constexpr const char* MiningPoint2 = "Mine_02";
    // A single digit here, unlike "Mine_01", so ids of both sorts cannot be built with one number
    // format.
    static constexpr const char* Resource1 = "Resource_1";
    // The id of the upgrade itself; the button that serves as a tutorial target has its own id,
    // "WidgetButton_Upgrade_CraftUnitMaterials".
    static constexpr const char* UpgradeIdUnlockCraftUnitMaterials = "UnlockCraftUnit_Materials";
    // The same text ends the button id "WidgetButton_Booster_MiningPointStats", but the two are
    // separate literals: changing one does not change the other.
    static constexpr const char* BoosterMiningPointStats = "MiningPointStats";
};

// The ids under which views and world objects register as tutorial targets.
struct HardTutorialElements {
    // The prefix is part of the id and keeps targets apart: Mine1 occurs as
    // "WidgetButton_Build_Mine1", "Interactive_Mine1" and "Transform_Mine1", three different
    // targets.
    static constexpr const char* WidgetButtonLobbyUpgrades = "WidgetButton_Lobby_Upgrades";
    static constexpr const char* WidgetButtonLobbyManagers = "WidgetButton_Lobby_Managers";
    static constexpr const char* WidgetButtonLobbyShop = "WidgetButton_Lobby_Shop";
    static constexpr const char* WidgetButtonBuildMine1 = "WidgetButton_Build_Mine1";
    static constexpr const char* WidgetButtonBuildMine2 = "WidgetButton_Build_Mine2";
    static constexpr const char* WidgetButtonStockSell = "WidgetButton_Stock_Sell";
    static constexpr const char* WidgetButtonFirstResourceInStock = "WidgetButton_FirstResourceInStock";
    static constexpr const char* WidgetButtonUpgradeProductionSpeed = "WidgetButton_UpgradeProductionSpeed";
    static constexpr const char* WidgetButtonUpgradeShipSpeed = "WidgetButton_UpgradeShipSpeed";
    static constexpr const char* WidgetButtonUpgradeShipCapacity = "WidgetButton_UpgradeShipCapacity";
    static constexpr const char* WidgetButtonRankUp = "WidgetButton_RankUp";
    static constexpr const char* WidgetButtonUpgradeCraftUnitMaterials = "WidgetButton_Upgrade_CraftUnitMaterials";
    static constexpr const char* WidgetButtonUpgradeUnlock = "WidgetButton_Upgrade_Unlock";
    static constexpr const char* WidgetButtonMaterialsSlot1 = "WidgetButton_Materials_Slot1";
    static constexpr const char* WidgetButtonMaterialsRecipe1 = "WidgetButton_Materials_Recipe1";
    static constexpr const char* WidgetButtonManagerAvailableForHire = "WidgetButton_ManagerAvailableForHire";
    static constexpr const char* WidgetButtonUpgradeManager = "WidgetButton_UpgradeManager";
    static constexpr const char* WidgetButtonMiningPointManager = "WidgetButton_MiningPoint_Manager";
    static constexpr const char* WidgetButtonPlaceManagerInSetDialog = "WidgetButton_PlaceManagerInSetDialog";
    static constexpr const char* WidgetButtonVipOffer = "WidgetButton_VipOffer";
    // The text ends in "GetReward" while the constant ends in Get, so search the data for the
    // text, not for the constant's name.
    static constexpr const char* WidgetButtonVipOfferGet = "WidgetButton_VipOfferGetReward";
    static constexpr const char* WidgetButtonBoosterMiningPointStats = "WidgetButton_Booster_MiningPointStats";
    static constexpr const char* WidgetButtonGoldenMineCollect = "WidgetButton_GoldenMine_Collect";
    static constexpr const char* WidgetButtonDoubleProduction = "WidgetButton_DoubleProduction";
    static constexpr const char* WidgetButtonCleaningSendRobot = "WidgetButton_Cleaning_SendRobot";
    static constexpr const char* WidgetButtonCleaningPoint = "WidgetButton_Cleaning_Point";
    static constexpr const char* WidgetButtonCleaningGetReward = "WidgetButton_Cleaning_GetReward";
    // Written "FacilityStock" here but "Facility_Stock" in the Transform_ id; keep both spellings,
    // since ids match only as exact text.
    static constexpr const char* InteractiveFacilityStock = "Interactive_FacilityStock";
    static constexpr const char* InteractiveCraftUnitMaterials = "Interactive_CraftUnitMaterials";
    static constexpr const char* InteractiveMine1 = "Interactive_Mine1";
    static constexpr const char* InteractiveMine2 = "Interactive_Mine2";
    static constexpr const char* InteractiveLastUnlockedMine = "Interactive_LastUnlockedMine";
    static constexpr const char* InteractiveGoldenMine = "Interactive_GoldenMine";
    static constexpr const char* InteractiveCleaningPoint = "Interactive_CleaningPoint";
    static constexpr const char* TransformFacilityStock = "Transform_Facility_Stock";
    static constexpr const char* TransformMine1 = "Transform_Mine1";
    static constexpr const char* TransformMine2 = "Transform_Mine2";
    static constexpr const char* TransformLastUnlockedMine = "Transform_LastUnlockedMine";
    static constexpr const char* TransformShipMine1 = "Transform_Ship_Mine1";
    static constexpr const char* TransformVipOfferRobot = "Transform_VipOfferRobot";
    static constexpr const char* TransformGoldenMine = "Transform_GoldenMine";
    static constexpr const char* TransformCleaningFactory = "Transform_CleaningFactory";
    static constexpr const char* TransformCleaningPoint = "Transform_CleaningPoint";
    static constexpr const char* TransformCleaningBot = "Transform_CleaningBot";
    // The one id with the prefix "RectTransform_", so code that sorts ids by prefix needs a case
    // for it.
    static constexpr const char* UiRectResourcesMine2 = "RectTransform_ResourcesMine2";

    // The size is written out: 27 WidgetButton_ ids, 7 Interactive_, 10 Transform_ and 1
    // RectTransform_ make 45. Raise it together with each new entry. One entry too many does not
    // compile, but one too few does and leaves a null pointer at the end of the array.
    static constexpr std::array<const char*, 45> AllElements() {
        // The entries follow the order of the declarations above, which makes a forgotten id easy
        // to spot. The array is returned by value, but its pointers refer to string literals and
        // stay valid for the whole run.
        return {
            WidgetButtonLobbyUpgrades,
            WidgetButtonLobbyManagers,
            WidgetButtonLobbyShop,
            WidgetButtonBuildMine1,
            WidgetButtonBuildMine2,
            WidgetButtonStockSell,
            WidgetButtonFirstResourceInStock,
            WidgetButtonUpgradeProductionSpeed,
            WidgetButtonUpgradeShipSpeed,
            WidgetButtonUpgradeShipCapacity,
            WidgetButtonRankUp,
            WidgetButtonUpgradeCraftUnitMaterials,
            WidgetButtonUpgradeUnlock,
            WidgetButtonMaterialsSlot1,
            WidgetButtonMaterialsRecipe1,
            WidgetButtonManagerAvailableForHire,
            WidgetButtonUpgradeManager,
            WidgetButtonMiningPointManager,
            WidgetButtonPlaceManagerInSetDialog,
            WidgetButtonVipOffer,
            WidgetButtonVipOfferGet,
            WidgetButtonBoosterMiningPointStats,
            WidgetButtonGoldenMineCollect,
            WidgetButtonDoubleProduction,
            WidgetButtonCleaningSendRobot,
            WidgetButtonCleaningPoint,
            WidgetButtonCleaningGetReward,
            InteractiveFacilityStock,
            InteractiveCraftUnitMaterials,
            InteractiveMine1,
            InteractiveMine2,
            InteractiveLastUnlockedMine,
            InteractiveGoldenMine,
            InteractiveCleaningPoint,
            TransformFacilityStock,
            TransformMine1,
            TransformMine2,
            TransformLastUnlockedMine,
            TransformShipMine1,
            TransformVipOfferRobot,
            TransformGoldenMine,
            TransformCleaningFactory,
            TransformCleaningPoint,
            TransformCleaningBot,
            UiRectResourcesMine2,
        };
    }
};

} // namespace Definitions::Constants
