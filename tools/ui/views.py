"""The templates made of shared blocks (blocks.py), one short function each; the key of
each is its function's return value's "Name"."""
from blocks import bottom, button_pivot, button_row, label, node, panel, rect, stretch, top, view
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


def _card(i):
    return lambda: reward_cards()[i]


VIEWS = [dialog_standard_with_buttons, dialog_system_error] + [_card(i) for i in range(6)] + managers.VIEWS + upgrades_tree.VIEWS
