"""The scripted tutorial lines and their groups.

Every line ends with the save point "Finish"; a line that makes a purchase or grants resources saves
a point right after it and resumes from the matching load point, so a restart never asks for the
purchase twice nor hands out the grant again.
"""
from sections import typed, r_currency, TUTORIAL_CRAFT_UNLOCK_COST, LOBBY_UNLOCK

ST = "HardTutorials.Steps."
CO = "HardTutorials.Conditions."
BOTTOM, MIDDLE, TOP = 0, 1, 2


class Line:
    def __init__(self, main, prefix, condition=None):
        self.main, self.prefix, self.condition, self.steps = main, prefix, condition, []

    def step(self, kind, **fields):
        d = typed(ST + kind)
        if self.main:
            d["SendAnalytics"] = True
        d["StepIndex"] = len(self.steps) + 1
        d.update(fields)
        self.steps.append(d)
        return self

    def say(self, key, wait=True, pos=BOTTOM):
        return self.step("ShowTutorialSpeechStepDef", SpeechLabelKey=key, TutorialSpeechPosition=pos,
                         NeedToWaitForClick=wait)

    def hide(self):
        return self.step("HideTutorialSpeechStepDef")

    def click(self, button, rotation=0.0, fade=True):
        return self.step("ClickButtonTutorialStepDef", ButtonId=button, PointerRotationZ=rotation, EventType=0,
                         ClickCount=1, ShowFade=fade, FadeOutImmediate=False)

    def tap_world(self, target, rotation=0.0):
        return self.step("WorldSpaceInteractiveClickTutorialStepDef", InteractiveId=target, PointerRotationZ=rotation)

    def camera(self, target, zoom_time=0.8, distance=None):
        return self.step("CameraZoomToTransformTutorialStepDef", TargetTransformId=target, ZoomTime=zoom_time,
                         UseDistanceToPoint=distance is not None, DistanceToPoint=distance or 0.0)

    def unlock(self, tag):
        return self.step("UnlockUiTutorialStepDef", UiToUnlock=tag)

    def save(self, point):
        self.step("SavePointTutorialStepDef", PointId=point)
        if point != "Finish":
            self.step("LoadPointTutorialStepDef", PointId=point)
        return self

    def finish(self):
        return self.save("Finish")

    def to_json(self):
        d = {"IsMainTutorial": self.main, "AnalyticsPrefix": self.prefix}
        if self.condition is not None:
            d["Condition"] = self.condition
        d["Steps"] = self.steps
        return d


def cond(kind, **fields):
    return typed(CO + kind, **fields)


def all_of(*conditions):
    return cond("TutorialConditionAggregatorDef", LogicOperator=0, Conditions=list(conditions))


# LockedUiTags
BUILD_MINING_POINT, LOBBY_CRAFT, LOBBY_UPGRADES, LOBBY_MANAGERS, UPGRADE_RANK = 1, 2, 3, 4, 5


def lines():
    out = {}

    w = Line(True, "welcome")
    (w.say("TutorialSpeech_Welcome_1").say("TutorialSpeech_Welcome_2")
      .camera("Transform_Mine1").say("TutorialSpeech_Welcome_3", wait=False, pos=TOP)
      .unlock(BUILD_MINING_POINT).click("WidgetButton_Build_Mine1").hide().save("MineBuilt")
      .step("CameraZoomAndFollowTutorialStepDef", WaitForCompletion=True, ZoomAndFollow={
          "StartDelay": 0.3, "TargetId": "Transform_Ship_Mine1", "UsePosition": False, "ZoomValue": 18.0,
          "ZoomTime": 0.8, "FollowTime": 4.0, "PreventInterruption": True})
      .say("TutorialSpeech_Welcome_4").say("TutorialSpeech_Welcome_5")
      .camera("Transform_Mine1").say("TutorialSpeech_Welcome_6", wait=False, pos=TOP)
      .tap_world("Interactive_Mine1").say("TutorialSpeech_Welcome_7", wait=False, pos=TOP)
      .click("WidgetButton_UpgradeProductionSpeed").hide().save("StatUpgraded")
      .step("CloseAllDialogsTutorialStepDef")
      .step("AddProductionResourceTutorialStepDef", ResourceId="Resource_1", Amount=20.0).save("ResourceGranted")
      .camera("Transform_Facility_Stock").say("TutorialSpeech_Welcome_8", wait=False, pos=TOP)
      .tap_world("Interactive_FacilityStock").say("TutorialSpeech_Welcome_9", wait=False, pos=TOP)
      .click("WidgetButton_FirstResourceInStock").say("TutorialSpeech_Welcome_10", wait=False, pos=TOP)
      .click("WidgetButton_Stock_Sell").hide().step("CloseAllDialogsTutorialStepDef")
      .say("TutorialSpeech_Welcome_11").hide()
      .step("SendTutorialFinishAnalyticsTutorialStepDef").finish())
    out["Welcome"] = w

    # The build button of the second station exists only while its spot is shown.
    b = Line(False, "build_station", all_of(
        cond("IsEnoughMoneyToBuildMiningPointTutorialConditionDef", MiningPointId="Mine_02"),
        cond("TutorialScopeHasBindObjectTutorialConditionDef", ObjectId="WidgetButton_Build_Mine2")))
    (b.camera("Transform_Mine2").say("TutorialSpeech_BuildStation_1", wait=False, pos=TOP)
      .click("WidgetButton_Build_Mine2").hide().save("MineBuilt")
      .step("ShowMiningPointDialogTutorialStepDef", MiningPointId="Mine_02")
      .step("HighlightElementTutorialStepDef", ElementId="RectTransform_ResourcesMine2", NoSkipDurationSec=1.0,
            NeedForTapToSkip=False, ShowPointer=False, PointerRotationZ=0.0, ShowFade=True)
      .say("TutorialSpeech_BuildStation_2").hide()
      .step("HideFadeHighlightSelectedTutorialStepDef", FadeOutImmediate=False)
      .step("CloseAllDialogsTutorialStepDef").finish())
    out["BuildStation"] = b

    lv = Line(False, "level_up", cond("IsRankUpgradeAvailableConditionDef"))
    (lv.unlock(UPGRADE_RANK).say("TutorialSpeech_LevelUp_1", wait=False, pos=TOP)
       .click("WidgetButton_RankUp").hide().finish())
    out["LevelUp"] = lv

    rf = Line(False, "build_refinery",
              cond("RankEqualsOrHigherTutorialConditionDef",
                   Rank=max(LOBBY_UNLOCK["UpgradesUnlockRank"], LOBBY_UNLOCK["CraftUnlockRank"])))
    rf.step("CloseAllDialogsTutorialStepDef")
    for p in TUTORIAL_CRAFT_UNLOCK_COST:
        rf.step("AddProductionResourceTutorialStepDef", ResourceId=p["ResourceId"], Amount=float(p["Amount"]))
    rf.save("ResourcesGranted")
    (rf.unlock(LOBBY_UPGRADES).say("TutorialSpeech_BuildRefinery_1", wait=False, pos=TOP)
       .click("WidgetButton_Lobby_Upgrades").click("WidgetButton_Upgrade_CraftUnitMaterials")
       .click("WidgetButton_Upgrade_Unlock").hide().save("RefineryBought")
       .step("CloseAllMainMenuDialogsTutorialStepDef").step("CloseAllDialogsTutorialStepDef")
       .unlock(LOBBY_CRAFT)
       .say("TutorialSpeech_BuildRefinery_2", wait=False, pos=TOP)
       .tap_world("Interactive_CraftUnitMaterials").click("WidgetButton_Materials_Slot1")
       .click("WidgetButton_Materials_Recipe1").say("TutorialSpeech_BuildRefinery_3").hide()
       .step("CloseAllDialogsTutorialStepDef").finish())
    out["BuildRefinery"] = rf

    hm = Line(False, "hire_manager", all_of(
        cond("RankEqualsOrHigherTutorialConditionDef", Rank=LOBBY_UNLOCK["ManagersUnlockRank"]),
        cond("AnyManagerCanBeUnlockedConditionDef")))
    (hm.step("CloseAllDialogsTutorialStepDef").unlock(LOBBY_MANAGERS)
       .say("TutorialSpeech_HireManager_1", wait=False, pos=TOP).click("WidgetButton_Lobby_Managers")
       .click("WidgetButton_ManagerAvailableForHire").say("TutorialSpeech_HireManager_2", wait=False, pos=TOP)
       .click("WidgetButton_UpgradeManager").hide().save("ManagerHired")
       .step("CloseAllMainMenuDialogsTutorialStepDef").step("CloseAllDialogsTutorialStepDef")
       .step("ShowMiningPointDialogTutorialStepDef", MiningPointId="Mine_01")
       .say("TutorialSpeech_HireManager_3", wait=False, pos=TOP).click("WidgetButton_MiningPoint_Manager")
       .click("WidgetButton_PlaceManagerInSetDialog").say("TutorialSpeech_HireManager_4").hide()
       .step("CloseAllDialogsTutorialStepDef").finish())
    out["HireManager"] = hm

    mb = Line(False, "mine_boost", cond("HasBoosterTutorialConditionDef", BoosterId="MiningPointStats"))
    # The booster's button lives in the shop: open it first.
    (mb.step("CloseAllDialogsTutorialStepDef").say("TutorialSpeech_MineBoost_1")
       .say("TutorialSpeech_MineBoost_2", wait=False, pos=TOP).click("WidgetButton_Lobby_Shop")
       .click("WidgetButton_Booster_MiningPointStats")
       .say("TutorialSpeech_MineBoost_3", wait=False, pos=TOP)
       .step("WaitForMiningPointStatsBoosterActivatedTutorialStepDef").hide()
       .step("CloseAllDialogsTutorialStepDef")
       .step("ClickOnLastOpenedMiningPointTutorialStepDef", PointerRotationZ=0.0, ZoomTime=0.8,
             UseDistanceToPoint=False, DistanceToPoint=0.0)
       .say("TutorialSpeech_MineBoost_4").hide().step("CloseAllDialogsTutorialStepDef").finish())
    out["MineBoost"] = mb

    gm = Line(False, "gold_mine", cond("IsUpgradeUnlockedTutorialConditionDef", UpgradeId="UnlockPassiveIncome"))
    (gm.step("CloseAllMainMenuDialogsTutorialStepDef").step("CloseAllDialogsTutorialStepDef")
       .camera("Transform_GoldenMine").say("TutorialSpeech_GoldMine_1")
       .say("TutorialSpeech_GoldMine_2", wait=False, pos=TOP).tap_world("Interactive_GoldenMine")
       .click("WidgetButton_GoldenMine_Collect").say("TutorialSpeech_GoldMine_3").hide()
       .step("CloseAllDialogsTutorialStepDef").finish())
    out["GoldMine"] = gm

    cs = Line(False, "cleaning_station", all_of(
        cond("IsUpgradeUnlockedTutorialConditionDef", UpgradeId="UnlockUnit_CleaningFactory"),
        cond("TutorialScopeHasBindObjectTutorialConditionDef", ObjectId="Interactive_CleaningPoint")))
    (cs.step("CloseAllMainMenuDialogsTutorialStepDef").step("CloseAllDialogsTutorialStepDef")
       .camera("Transform_CleaningFactory").say("TutorialSpeech_CleaningStation_1")
       .step("GenerateTutorialCleaningPointTutorialStepDef", Reward=r_currency("Hard", 15), Time=10.0)
       .camera("Transform_CleaningPoint").say("TutorialSpeech_CleaningStation_2", wait=False, pos=TOP)
       .tap_world("Interactive_CleaningPoint").click("WidgetButton_Cleaning_SendRobot").hide().save("RobotSent")
       .step("CloseAllDialogsTutorialStepDef").camera("Transform_CleaningBot")
       .say("TutorialSpeech_CleaningStation_3").hide()
       .step("WaitForSecondsTutorialStepDef", Seconds=10.0)
       .click("WidgetButton_Cleaning_Point").click("WidgetButton_Cleaning_GetReward")
       .say("TutorialSpeech_CleaningStation_4").hide().step("CloseAllDialogsTutorialStepDef").finish())
    out["CleaningStation"] = cs

    vi = Line(False, "vip_investor", cond("VipOfferIsActiveTutorialConditionDef", VipOfferId="VipOffer_Soft"))
    (vi.step("SetVipOfferPriceFreeTutorialStepDef").camera("Transform_VipOfferRobot")
       .say("TutorialSpeech_VipInvestor_1", wait=False, pos=TOP).click("WidgetButton_VipOffer")
       .say("TutorialSpeech_VipInvestor_2", wait=False, pos=TOP).click("WidgetButton_VipOfferGetReward").hide()
       .finish())
    out["VipInvestor"] = vi

    vb = Line(False, "vip_speed_boost", cond("VipOfferIsActiveTutorialConditionDef", VipOfferId="VipOffer_Booster"))
    (vb.camera("Transform_VipOfferRobot").say("TutorialSpeech_VipSpeedBoost_1").hide().finish())
    out["VipSpeedBoost"] = vb

    dp = Line(False, "double_profit", cond("DoubleProductionIsUnlockedTutorialConditionDef"))
    (dp.step("HighlightElementTutorialStepDef", ElementId="WidgetButton_DoubleProduction", NoSkipDurationSec=1.0,
             NeedForTapToSkip=False, ShowPointer=True, PointerRotationZ=0.0, ShowFade=True)
       .say("TutorialSpeech_DoubleProfit_1").hide()
       .step("HideFadeHighlightSelectedTutorialStepDef", FadeOutImmediate=False).finish())
    out["DoubleProfit"] = dp
    return out


MAIN = ["Welcome", "BuildStation", "LevelUp", "BuildRefinery", "HireManager", "MineBoost", "GoldMine",
        "CleaningStation"]
ON_OVERLAY = ["VipInvestor", "VipSpeedBoost", "DoubleProfit"]


def hard_tutorials():
    ls = lines()
    return {"LinesGroup": {"Main": {"Lines": MAIN}, "MainOnOverlay": {"Lines": ON_OVERLAY}},
            "Lines": {k: v.to_json() for k, v in ls.items()}}
