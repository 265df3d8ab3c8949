"""The cleaning views: the point popup in its four states, the factory with its robot
places, and the header's robots counter."""
from blocks import INK, INK_SOFT, label, node, panel, rect, stretch, top, view

GREEN = "#2E9E4F"


def pivot(name, size, position, anchor=(0.5, 0.5)):
    return node(name, [rect(anchor, anchor, (0.5, 0.5), size, position)])


def image(name, placement, sprite="", color=None):
    img = {"Type": "Image", "Sprite": sprite, "RaycastTarget": False}
    if color:
        img["Color"] = color
    return node(name, [placement, img])


def reward(y):
    """The reward a point holds: its icon and its count, side by side."""
    return node("Reward", [rect((0.5, 1), (0.5, 1), (0.5, 1), (520, 150), (0, y))], [
        image("Plate", stretch(), "PanelInset"),
        image("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (120, 120), (24, 0))),
        label("LabelCount", rect((0, 0), (1, 1), (0, 0.5), (-180, 0), (160, 0)), size=60, bold=True, align="Left"),
    ])


def state(name, children):
    return node(name, [stretch()], children, active=False)


def description():
    return label("LabelDescription", top(120, 40, -110), size=42, color=INK_SOFT)


def dialog_cleaning_point():
    return view("DialogCleaningPoint", [
        panel((900, 1000), [
            node("Robots", [rect((1, 1), (1, 1), (1, 1), (220, 70), (-30, -24))], [
                image("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (64, 64), (0, 0)), "Icon_Offer_CleaningBots"),
                label("LabelRobotCount", rect((0, 0), (1, 1), (0, 0.5), (-76, 0), (76, 0)), size=48, bold=True, align="Left"),
            ]),
            state("NotBuilt", [description(), pivot("PivotButton", (640, 150), (0, -160))]),
            state("SendRobot", [description(), reward(-250),
                                label("LabelCleaningTime", top(70, 40, -420), size=42),
                                pivot("PivotButton", (420, 150), (0, -620), (0.5, 1))]),
            state("Processing", [description(), reward(-250),
                                 pivot("PivotTimer", (260, 70), (0, -440), (0.5, 1)),
                                 pivot("PivotProgress", (640, 44), (0, -510), (0.5, 1)),
                                 pivot("PivotButton", (420, 150), (0, -640), (0.5, 1))]),
            state("Finished", [description(), reward(-250),
                               pivot("PivotX2", (400, 150), (-215, -600), (0.5, 1)),
                               pivot("PivotClaim", (400, 150), (215, -600), (0.5, 1))]),
            node("Offer", [rect((0, 0), (1, 0), (0.5, 0), (-60, 220), (0, 20))], [
                image("Plate", stretch(), "PanelInset"),
                label("LabelOffer", rect((0, 0.5), (0.6, 0.5), (0, 0.5), (0, 180), (30, 0)), size=38, color=INK_SOFT, align="Left"),
                pivot("PivotButton", (300, 130), (-180, 0), (1, 0.5)),
            ], active=False),
        ]),
    ])


def widget_cleaning_bot():
    return node("WidgetCleaningBot", [{"Type": "RectTransform", "SizeDelta": [0, 150]}, {"Type": "LayoutElement", "PreferredHeight": 150},
                                      "WidgetCleaningBot"], [
        image("Background", stretch(), "Panel"),
        image("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (110, 110), (24, 0)), "Icon_Offer_CleaningBots"),
        node("Unlocked", [stretch()], [
            label("LabelStatus", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (220, 70), (40, 0)), size=44, bold=True),
            pivot("PivotTimer", (220, 70), (-150, 0), (1, 0.5)),
            node("NoTimer", [rect((1, 0.5), (1, 0.5), (0.5, 0.5), (10, 10), (-150, 0))]),
        ]),
        node("UpgradeRequired", [stretch()], [
            image("Lock", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (64, 64), (-40, 0)), "Lock", INK_SOFT),
            label("LabelUpgradeRequired", rect((0.5, 0), (1, 1), (0, 0.5), (-30, 0), (10, 0)), size=34, color=INK_SOFT, align="Left"),
        ], active=False),
        node("PurchaseRequired", [stretch()], [
            image("Lock", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (64, 64), (-40, 0)), "Lock", INK_SOFT),
            pivot("PivotButton", (360, 110), (-200, 0), (1, 0.5)),
        ], active=False),
    ])


def dialog_cleaning_factory():
    bots = node("Bots", [rect((0, 1), (1, 1), (0.5, 1), (-60, 830), (0, -150)),
                         {"Type": "VerticalLayoutGroup", "Spacing": 16, "ControlWidth": True, "ControlHeight": True,
                          "ExpandWidth": True, "ExpandHeight": False}])
    return view("DialogCleaningFactory", [
        panel((960, 1000), [label("LabelDescription", top(120, 40, -20), size=40, color=INK_SOFT), bots]),
    ])


def widget_cleaning_robots_in_use():
    # Left in its header slot, clear of the settings button beside it.
    return node("WidgetCleaningRobotsInUse", [rect((0, 0), (0, 1), (0, 0.5), (180, 0), (0, 0)), "WidgetCleaningRobotsInUse"], [
        image("Background", stretch(), "Pill", "#00000066"),
        image("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (64, 64), (12, 0)), "Icon_Offer_CleaningBots"),
        label("LabelUsedCount", rect((0, 0), (1, 1), (0, 0.5), (-90, 0), (80, 0)), size=44, color="#FFFFFF", bold=True, align="Left"),
    ])


VIEWS = [dialog_cleaning_point, widget_cleaning_bot, dialog_cleaning_factory, widget_cleaning_robots_in_use]
