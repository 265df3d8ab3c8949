"""The templates made of shared blocks (blocks.py), one short function each; the key of
each is its function's return value's "Name"."""
from blocks import at, bottom, embed, image, button_pivot, button_row, label, node, panel, rect, scroll_list, stretch, top, view
from cleaning_views import VIEWS as CLEANING_VIEWS
from double_production_views import VIEWS as DOUBLE_PRODUCTION_VIEWS
from shop_views import VIEWS as SHOP_VIEWS
import managers
import upgrades_tree


def dialog_standard_with_buttons():
    # The message box: a message over a row of up to two buttons.
    return view("DialogStandardWithButtons", [
        panel((900, 560), [label("Text", top(320)), button_row()]),
    ])


def dialog_system_error():
    # The error dialog: its message over the one restart button.
    return view("DialogSystemError", [
        panel((860, 420), [label("LabelMessage", rect((0, 1), (1, 1), (0.5, 1), (-60, 240), (0, -30))),
                           button_pivot("PivotButton", (350, 98), 30)]),
    ])


def reward_card(key, component=None, extra=()):
    # A reward card: the tinted face, the glow behind the icon, the name above, the amount below.
    parts = [
        node("Bgr", [stretch(), {"Type": "Image", "Sprite": "Panel", "ImageType": "Sliced", "RaycastTarget": False}]),
        node("PivotBackgroundVfx", [rect(size=(0, 0), position=(0, 20))]),
        node("Icon", [rect(size=(170, 170), position=(0, 20)), {"Type": "Image", "RaycastTarget": False}]),
        label("Name", top(70, inset=12, y=-12), size=30, color="#FFFFFF", bold=True),
        label("Amount", bottom(70, inset=12, y=14), size=44, color="#FFFFFF", bold=True),
    ]
    return node(key, [{"Type": "RectTransform", "SizeDelta": [280, 360]}, component or key], parts + list(extra))


def reward_cards():
    level = label("Level", rect((0, 0), (1, 0), (0.5, 0), (-24, 40), (0, 84)), size=28, color="#FFFFFF")
    new = node("New", [rect((1, 1), (1, 1), (1, 1), (96, 44), (6, 16)), {"Type": "Image", "Sprite": "Pill", "ImageType": "Sliced",
                                                                           "Color": "#E5533D", "RaycastTarget": False}],
               [label("Text", stretch(), size=26, color="#FFFFFF", bold=True)], active=False)
    return [
        reward_card("WidgetLootBoxRewardBooster"),
        reward_card("WidgetLootBoxRewardTimeSkipBooster", "WidgetLootBoxRewardBooster"),
        reward_card("WidgetLootBoxRewardCurrency"),
        reward_card("WidgetLootBoxRewardManagerCards", extra=(level, new)),
        reward_card("WidgetLootBoxRewardLootBox"),
        reward_card("WidgetLootBoxRewardProductionResource"),
    ]


INK = "#2B2F3A"
INK_SOFT = "#5E6472"


def stat_row(name):
    # One stat of a mining point: icon, level and bonus; name, value and progress; the button.
    bonus = node("Bonus", [at(14, -150, (120, 34))], [
        image("BgrEmpty", stretch(), "Pill", "#B9BEC7", sliced=True),
        image("BgrBooster", stretch(), "Pill", "#4A90E2", sliced=True, active=False),
        image("BgrManager", stretch(), "Bgr_ManagerBonus_Blue", sliced=True, active=False),
        label("Label", stretch(), size=26, color="#FFFFFF", bold=True),
    ])
    progress = node("Progress", [at(150, -126, (360, 34))], [
        image("Track", stretch(), "ProgressTrack", sliced=True),
        node("Fill", [stretch(), {"Type": "Image", "Sprite": "ProgressFill", "ImageType": "Filled", "FillMethod": "Horizontal",
                                  "RaycastTarget": False}]),
        image("NextIcon", at(-4, 0, (30, 30), (1, 0.5), (1, 0.5)), "Arrow_Up"),
        image("MaxIcon", at(-4, 0, (30, 30), (1, 0.5), (1, 0.5)), "Star", active=False),
        image("GradeIcon", at(8, 0, (56, 56), (1, 0.5), (0, 0.5))),
    ])
    button = embed("WidgetUpgradeButton", "UpgradeButton", at(-20, 0, (420, 150), (1, 0.5), (1, 0.5)))
    button["Scale"] = [0.8, 0.8, 1]
    return node(name, [at(20, 0, (960, 190)), {"Type": "Image", "Sprite": "PanelInset", "ImageType": "Sliced", "RaycastTarget": False},
                       {"Type": "LayoutElement", "PreferredHeight": 190}, "WidgetMiningPointStat"], [
        image("StatIcon", at(24, -14, (100, 100))),
        label("Level", at(24, -114, (100, 34)), size=28, color=INK, bold=True),
        bonus,
        label("StatName", at(150, -16, (440, 46)), size=32, color=INK, align="Left", bold=True),
        label("StatValue", at(150, -66, (300, 40)), size=28, color=INK_SOFT, align="Left"),
        progress,
        button,
    ])


def income_row(i):
    active = node("Active", [stretch()], [
        image("Icon", at(10, 0, (60, 60), (0, 0.5), (0, 0.5))),
        label("Name", at(78, 0, (180, 60), (0, 0.5), (0, 0.5)), size=28, color=INK, align="Left"),
        label("Accumulated", at(258, 0, (100, 60), (0, 0.5), (0, 0.5)), size=30, color=INK, bold=True),
        label("PerSecond", at(358, 0, (120, 60), (0, 0.5), (0, 0.5)), size=26, color=INK_SOFT),
        label("Percentage", at(478, 0, (88, 60), (0, 0.5), (0, 0.5)), size=24, color=INK_SOFT),
    ])
    dash = label("Dash", stretch(), size=30, color=INK_SOFT)
    dash["Components"][1]["Text"] = "—"
    empty = node("Empty", [stretch()], [dash], active=False)
    return node(f"Row{i}", [{"Type": "RectTransform", "SizeDelta": [570, 74]}, {"Type": "Image", "Sprite": "PanelInset", "ImageType": "Sliced",
                                                                         "RaycastTarget": False},
                            {"Type": "LayoutElement", "PreferredHeight": 74}, "WidgetMiningPointResourceIncome"], [active, empty])


def manager_slot():
    stats = node("Stats", [at(-8, -8, (44, 140), (1, 1), (1, 1)), {"Type": "VerticalLayoutGroup", "Spacing": 4, "ControlWidth": True,
                                                                   "ControlHeight": False, "ExpandWidth": True, "ExpandHeight": False}],
                 [image(n, {"Type": "RectTransform", "SizeDelta": [44, 44]}, f"Icon_{n}") for n in ("ProductionSpeed", "ShipSpeed", "ShipCapacity")])
    active = node("Active", [stretch()], [
        image("Portrait", at(0, 10, (170, 170), (0.5, 0.5), (0.5, 0.5)), extra=("InputReceiver",), raycast=True),
        stats,
        label("Multiplier", bottom(50, y=10), size=34, color=INK, bold=True),
    ])
    empty = node("Empty", [stretch()], [image("Plus", at(0, 0, (96, 96), (0.5, 0.5), (0.5, 0.5)), "Plus", "#5E6472")])
    badge = image("LevelBadge", at(-14, 14, (70, 70)), "Dot", "#3B5BA5", children=[label("Label", stretch(), size=32, color="#FFFFFF", bold=True)])
    return node("Manager", [at(100, -20, (220, 240)), {"Type": "Image", "Color": "#FFFFFF00", "RaycastTarget": True}, "InputReceiver",
                            "WidgetManagerInMiningPoint"], [
        image("BgrPrimary", stretch(), "Panel", "#D8C6A6", sliced=True,
              children=[image("BgrSecondary", rect((0, 0), (1, 1), (0.5, 0.5), (-20, -20)), "PanelInset", "#F1E6D2", sliced=True)]),
        empty, active, badge,
    ])


def dialog_upgrade_mining_point():
    income = node("ResourcesIncome", [at(332, -20, (570, 240)), {"Type": "VerticalLayoutGroup", "Spacing": 9, "ControlWidth": True,
                                                                 "ControlHeight": False, "ExpandWidth": True, "ExpandHeight": False},
                                      "WidgetResourcesIncome"], [income_row(i) for i in range(3)])
    stats = node("Stats", [rect((0, 1), (1, 1), (0.5, 1), (-40, 602), (0, -280)),
                           {"Type": "VerticalLayoutGroup", "Spacing": 16, "ControlWidth": True, "ControlHeight": False,
                            "ExpandWidth": True, "ExpandHeight": False}],
                 [stat_row(n) for n in ("ProductionSpeed", "ShipSpeed", "ShipCapacity")])
    arrows = [image("ButtonPrev", at(16, -105, (70, 70)), "Arrow_Left", "#3B5BA5", extra=("InputReceiver",), raycast=True),
              image("ButtonNext", at(-16, -105, (70, 70), (1, 1), (1, 1)), "Arrow_Right", "#3B5BA5", extra=("InputReceiver",), raycast=True)]
    content = node("Content", [{"Type": "RectTransform", "SizeDelta": [1000, 900]}], [manager_slot(), income, stats] + arrows)
    return view("DialogUpgradeMiningPoint", [content])


def widget_resource_offline_count():
    # One gained resource: its icon over its amount.
    return node("WidgetResourceOfflineCount", [{"Type": "RectTransform", "SizeDelta": [200, 210]},
                                              {"Type": "Image", "Sprite": "PanelInset", "ImageType": "Sliced", "RaycastTarget": False},
                                              {"Type": "LayoutElement", "PreferredWidth": 200, "PreferredHeight": 210},
                                              "WidgetResourceOfflineCount"], [
        image("Icon", at(0, -16, (120, 120), (0.5, 1), (0.5, 1))),
        label("Amount", bottom(60, inset=8, y=12), size=36, color=INK, bold=True),
    ])


def dialog_offline_income():
    products = node("Products", [at(0, -160, (840, 220), (0.5, 1), (0.5, 1)),
                                 {"Type": "HorizontalLayoutGroup", "ChildAlignment": "MiddleCenter", "Spacing": 20, "ControlWidth": False,
                                  "ControlHeight": False, "ExpandWidth": False, "ExpandHeight": False}])
    offer = node("Offer", [at(0, -400, (840, 250), (0.5, 1), (0.5, 1))], [
        label("MaxTime", top(60), size=32, color=INK_SOFT),
        embed("WidgetOfferButton", "OfferButton", at(0, 16, (420, 150), (0.5, 0), (0.5, 0))),
    ])
    content = node("Content", [{"Type": "RectTransform", "SizeDelta": [900, 860]}], [
        image("Background", stretch(), "PanelInset", "#FFF8EC", sliced=True),
        label("TimeAway", top(120, inset=30, y=-20), size=38, color=INK, bold=True),
        products,
        offer,
        node("PivotOk", [at(0, 40, (420, 150), (0.5, 0), (0.5, 0))], [embed("WidgetButton", "ButtonOk", at(0, 0, (420, 150), (0.5, 0.5), (0.5, 0.5)))]),
    ])
    return view("DialogOfflineIncome", [content])


def widget_resource_stock_info():
    # One held resource: its icon and name, what is held and the price of one.
    scalable = node("Scalable", [stretch()], [
        image("Icon", at(30, 0, (84, 84), (0, 0.5), (0, 0.5))),
        label("Name", at(130, 0, (300, 60), (0, 0.5), (0, 0.5)), size=32, color=INK, align="Left", bold=True),
        label("CollectedCaption", at(440, -10, (200, 34)), size=24, color=INK_SOFT),
        label("Collected", at(440, -44, (200, 50)), size=34, color=INK, bold=True),
        label("PriceCaption", at(660, -10, (230, 34)), size=24, color=INK_SOFT),
        label("Price", at(660, -44, (230, 50)), size=34, color=INK, bold=True),
    ])
    return node("WidgetResourceStockInfo", [{"Type": "RectTransform", "SizeDelta": [920, 112]},
                                           {"Type": "Image", "Sprite": "PanelInset", "ImageType": "Sliced", "RaycastTarget": True},
                                           "Button", {"Type": "LayoutElement", "PreferredHeight": 112}, "WidgetResourceStockInfo"], [
        image("Bgr2", rect((0, 0), (1, 1), (0.5, 0.5), (-16, -16)), "Panel", sliced=True),
        image("Bgr3", at(8, 0, (12, 80), (0, 0.5), (0, 0.5)), "Pill", sliced=True),
        scalable,
    ])


def _tab(name, key):
    tab = embed("WidgetTabButton", name, {"Type": "RectTransform", "SizeDelta": [300, 110]})
    for c in tab["Components"]:
        if isinstance(c, dict) and c.get("Type") == "WidgetTabButton":
            c["LocalizationKey"] = key
        if isinstance(c, dict) and c.get("Type") == "LayoutElement":
            c["PreferredWidth"], c["PreferredHeight"] = 300, 110
    # The widget finds its active label at "Active/Label".
    for child in tab["Children"]:
        if child["Name"] == "Active":
            for scaled in [c for c in child.get("Children", []) if c["Name"] == "Scaled"]:
                child["Children"] = [c for c in child["Children"] if c is not scaled] + scaled.get("Children", [])
    return tab


def dialog_stock():
    tabs = node("Tabs", [top(110, y=-14), {"Type": "HorizontalLayoutGroup", "ChildAlignment": "MiddleCenter", "Spacing": 16,
                                            "ControlWidth": False, "ControlHeight": False, "ExpandWidth": False, "ExpandHeight": False}],
                [_tab("TabRaw", "TabName_Stock_Raw"), _tab("TabMaterials", "TabName_Stock_Material"), _tab("TabProducts", "TabName_Stock_Product")])
    resources = scroll_list("Resources", rect((0, 1), (1, 1), (0.5, 1), (-40, 360), (0, -140)), spacing=10, padding=(20, 12))
    slider = embed("WidgetSliderWithLabel", "SliderBlock", {"Type": "RectTransform"})["Children"][1]
    slider["Components"][0] = at(30, -30, (520, 64))
    panel = node("PanelSell", [rect((0, 0), (1, 0), (0.5, 0), (-40, 250), (0, 20)),
                               {"Type": "Image", "Sprite": "PanelInset", "ImageType": "Sliced", "RaycastTarget": False}], [
        slider,
        label("Amount", at(30, -110, (250, 56)), size=38, color=INK, align="Left", bold=True),
        image("SoftIcon", at(290, -114, (48, 48)), "Icon_Currency_Soft"),
        label("Income", at(345, -110, (210, 56)), size=38, color=INK, align="Left", bold=True),
        node("PivotSell", [at(-30, 0, (360, 150), (1, 0.5), (1, 0.5))], [embed("WidgetButton", "ButtonSell", at(0, 0, (420, 150), (0.5, 0.5), (0.5, 0.5)))]),
    ], active=False)
    panel["Children"][-1]["Scale"] = [0.85, 0.85, 1]
    content = node("Content", [{"Type": "RectTransform", "SizeDelta": [1000, 780]}], [tabs, resources, panel])
    return view("DialogStock", [content])


def _passive_block(name, y):
    # One upgrade of the gold mine: what it gives now and next, the price and its button.
    button = node("PivotUpgrade", [at(-20, 0, (420, 150), (1, 0.5), (1, 0.5))],
                  [embed("WidgetButton", "ButtonUpgrade", at(0, 0, (420, 150), (0.5, 0.5), (0.5, 0.5)))])
    button["Scale"] = [0.75, 0.75, 1]
    price = label("Price", at(-20, 78, (315, 44), (1, 0.5), (1, 0)), size=30, color=INK, bold=True)
    price["Components"][1]["RichText"] = True
    value = label("Value", at(24, -58, (470, 56)), size=38, color=INK, align="Left", bold=True)
    value["Components"][1]["RichText"] = True
    nxt = label("Next", at(24, -118, (470, 50)), size=30, color="#008808", align="Left", bold=True)
    nxt["Components"][1]["RichText"] = True
    return node(name, [at(20, y, (960, 190)), {"Type": "Image", "Sprite": "PanelInset", "ImageType": "Sliced", "RaycastTarget": False}], [
        label("Caption", at(24, -12, (470, 44)), size=30, color=INK_SOFT, align="Left"),
        value, nxt, price, button,
        node("Effect", [at(-177, 0, (10, 10), (1, 0.5), (0.5, 0.5)), {"Type": "UiParticleEffect", "Effect": "UI_PassiveIncome_Upgrade"}]),
    ])


def dialog_passive_income():
    progress = embed("WidgetProgressBar", "Progress", at(0, -70, (900, 64), (0.5, 1), (0.5, 1)))
    for child in progress["Children"]:
        if child["Name"] == "Value":
            child["Components"][1]["RichText"] = True
    content = node("Content", [{"Type": "RectTransform", "SizeDelta": [1000, 760]}], [
        label("Stored", top(50, inset=50, y=-14), size=30, color=INK_SOFT, align="Left"),
        progress,
        _passive_block("Income", -160),
        _passive_block("Capacity", -366),
        node("PivotCollect", [at(-230, 36, (420, 150), (0.5, 0), (0.5, 0))], [embed("WidgetButton", "ButtonCollect", at(0, 0, (420, 150), (0.5, 0.5), (0.5, 0.5)))]),
        node("PivotAds", [at(230, 36, (420, 150), (0.5, 0), (0.5, 0))], [embed("WidgetAdsButtonsView", "AdsButton", at(0, 0, (420, 150), (0.5, 0.5), (0.5, 0.5)))]),
    ])
    return view("DialogPassiveIncome", [content])


def _card(i):
    return lambda: reward_cards()[i]


VIEWS = ([dialog_standard_with_buttons, dialog_system_error, dialog_upgrade_mining_point, dialog_offline_income,
          widget_resource_offline_count, dialog_stock, widget_resource_stock_info, dialog_passive_income] + [_card(i) for i in range(6)]
         + CLEANING_VIEWS + SHOP_VIEWS + managers.VIEWS + upgrades_tree.VIEWS + DOUBLE_PRODUCTION_VIEWS)
