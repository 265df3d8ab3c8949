"""The upgrades tree's template, written from assets/Definitions/Upgrades.json: the start node
at the top, each upgrade one layer below the deepest upgrade it requires (the ones that
require nothing below the start), in layers ordered by their parents' places; one connector
per required upgrade (and one from the start to each upgrade that requires nothing), drawn as
an elbow whose upper half belongs to the upper node and lower half to the lower one. Also the
side panel and the price rows."""
import json
from pathlib import Path

from blocks import INK, label, node, rect, stretch, view

ROOT = Path(__file__).resolve().parents[2]
UPGRADES = ROOT / "assets" / "Definitions" / "Upgrades.json"

WIDTH = 960          # the tree's width in the scroll content
NODE = 124           # a node's diameter
LAYER = 210          # from one layer's centres to the next
TOP = 110            # the start node's centre below the content's top
LINE = 10            # a connector's thickness
INACTIVE = "#C9C2B5"
SELECTED = "#FFD54A"


def load():
    return json.loads(UPGRADES.read_text(encoding="utf-8"))["Upgrades"]


def layers(upgrades):
    """Upgrade id -> layer (1 for one that requires nothing)."""
    depth = {}

    def of(uid):
        if uid not in depth:
            depth[uid] = 1 + max((of(r) for r in upgrades[uid]["RequiredUpgrades"]), default=0)
        return depth[uid]

    for uid in upgrades:
        of(uid)
    return depth


def places(upgrades):
    """Node id ("" for the start) -> (x, y) of its centre, x from the middle, y down from the top."""
    depth = layers(upgrades)
    where = {"": (0.0, -TOP)}
    order = list(upgrades)
    for level in range(1, max(depth.values(), default=0) + 1):
        row = [u for u in order if depth[u] == level]
        # Under their parents: by the mean place of what they require, then definition order.
        row.sort(key=lambda u: (sum(where[r][0] for r in upgrades[u]["RequiredUpgrades"] or [""]) /
                                max(1, len(upgrades[u]["RequiredUpgrades"])), order.index(u)))
        step = WIDTH / len(row)
        for i, u in enumerate(row):
            where[u] = (-WIDTH / 2 + step * (i + 0.5), -TOP - LAYER * level)
    return where


def connectors(upgrades):
    """(upper, lower) node pairs: the start to every root, each required upgrade to its upgrade."""
    pairs = []
    for uid, u in upgrades.items():
        for required in u["RequiredUpgrades"] or [""]:
            pairs.append((required, uid))
    return pairs


def bar(name, x0, y0, x1, y1):
    """A straight piece between two points on one axis, in content units (y down negative)."""
    left, right = min(x0, x1) - LINE / 2, max(x0, x1) + LINE / 2
    low, high = min(y0, y1) - LINE / 2, max(y0, y1) + LINE / 2
    return node(name, [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (round(right - left), round(high - low)),
                            (round((left + right) / 2), round((low + high) / 2))),
                       {"Type": "Image", "Sprite": "White", "Color": INACTIVE, "RaycastTarget": False}])


def connector(upper, lower, where):
    (xu, yu), (xl, yl) = where[upper], where[lower]
    mid_y = (yu + yl) / 2
    mid_x = (xu + xl) / 2
    top = node("Top", [stretch()], [bar("Down", xu, yu, xu, mid_y), bar("Across", xu, mid_y, mid_x, mid_y)])
    bottom = node("Bottom", [stretch()], [bar("Across", mid_x, mid_y, xl, mid_y), bar("Down", xl, mid_y, xl, yl)])
    return node(f"Line_{upper or 'Start'}_{lower}", [stretch(), {"Type": "WidgetUpgradeLine", "Top": upper, "Bottom": lower,
                                                                  "InactiveColor": INACTIVE, "SelectedColor": SELECTED}], [top, bottom])


def circle(name, inset, color=None, sprite="Dot", extra=(), active=None, children=None):
    img = {"Type": "Image", "RaycastTarget": False}
    if sprite:
        img["Sprite"] = sprite
    if color:
        img["Color"] = color
    return node(name, [rect((0, 0), (1, 1), (0.5, 0.5), (-2 * inset, -2 * inset)), img, *extra], children, active)


def tree_node(uid, at, icon=None):
    start = uid == ""
    component = {"Type": "WidgetUpgradeInTree", "UpgradeId": uid, "IsStartPoint": start, "BgrSelectedColor": SELECTED, "BgrInactiveColor": "#8C857A",
                 "FgrInactiveColor": INACTIVE, "IconUnlockedColor": "#FFFFFF", "IconCanBeUnlockedColor": "#F2F2F2", "IconNotAvailableColor": "#B8B2A7"}
    icon_image = circle("Icon", 26, sprite=icon, extra=[{"Type": "UiEffect", "EffectFactor": 0}, "ShaderGrayscaleEffect"])
    marker = node("Marker", [rect((1, 1), (1, 1), (1, 1), (40, 40), (6, 6)), {"Type": "Image", "Sprite": "Dot", "Color": "#E5533D",
                                                                             "RaycastTarget": False}, "ButtonMarker"], active=False)
    return node(f"Node_{uid or 'Start'}", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (NODE, NODE), (round(at[0]), round(at[1]))),
                                           {"Type": "Image", "Color": "#FFFFFF00", "RaycastTarget": True}, "Button", component], [
        circle("Selected", -10, SELECTED, active=False),
        circle("Fgr", 0, "#3A4F6B" if start else None),
        circle("Bgr", 8, "#2B2F3A" if start else None),
        icon_image,
        marker,
    ])


def dialog_upgrades_tree():
    upgrades = load()
    where = places(upgrades)
    height = TOP + LAYER * max(layers(upgrades).values()) + TOP
    nodes = [tree_node("", where[""], "Star")] + [tree_node(uid, where[uid]) for uid in upgrades]
    lines = [connector(upper, lower, where) for upper, lower in connectors(upgrades)]
    content = node("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, height))], [
        node("Lines", [stretch()]),
        # The connectors are written under the nodes; the dialog moves them behind.
        node("Nodes", [stretch()], lines + nodes),
    ])
    viewport = node("Viewport", [stretch(), {"Type": "Image", "Color": "#FFFFFF00"}, "RectMask2D"], [content])
    scroll = node("Scroll", [rect((0, 0), (1, 1), (0.5, 1), (0, -420), (0, 0)),
                             {"Type": "ScrollRect", "Content": "Viewport/Content", "Viewport": "Viewport", "Horizontal": False}], [viewport])
    return view("DialogUpgradesTree", [
        node("Content", [{"Type": "RectTransform", "SizeDelta": [1000, 1200]}], [scroll, widget_upgrade()]),
    ])


def widget_upgrade():
    # The panel of the selected upgrade, along the dialog's foot.
    white = "#FFFFFF"
    reasons = node("Reasons", [rect((0, 0), (1, 0), (0, 0), (-300, 170), (280, 30)),
                               {"Type": "VerticalLayoutGroup", "Spacing": 4, "ChildAlignment": "UpperLeft", "ControlWidth": True,
                                "ControlHeight": True, "ExpandWidth": True, "ExpandHeight": False}],
                   [reason("Rank")] + [reason(f"Upgrade{i}") for i in range(3)])
    description = label("Description", rect((0, 1), (1, 1), (0, 1), (-300, 110), (280, -92)), size=28, color=white, align="TopLeft")
    active = node("Active", [stretch()], [
        node("IconBgr", [rect((0, 0.5), (0, 0.5), (0, 0.5), (220, 220), (30, 0)), {"Type": "Image", "Sprite": "Dot", "RaycastTarget": False}], [
            circle("Wires", -8, "#FFFFFF66", sprite="Dot", active=False),
            circle("Icon", 34),
            node("Check", [rect((1, 0), (1, 0), (1, 0), (72, 72), (0, 0)), {"Type": "Image", "Sprite": "Check", "RaycastTarget": False}], active=False),
        ]),
        label("Name", rect((0, 1), (1, 1), (0, 1), (-300, 64), (280, -24)), size=42, color=white, align="Left", bold=True),
        description,
        reasons,
        node("Prices", [rect((0, 0), (0, 0), (0, 0), (420, 80), (280, 40)),
                        {"Type": "HorizontalLayoutGroup", "ChildAlignment": "MiddleLeft", "Spacing": 18, "ControlWidth": False,
                         "ControlHeight": False, "ExpandWidth": False, "ExpandHeight": False}]),
        node("PivotButton", [rect((1, 0), (1, 0), (1, 0), (320, 120), (-24, 22))]),
        node("Unlocked", [rect((1, 0), (1, 0), (1, 0), (320, 90), (-24, 30))], [
            node("Check", [rect((0, 0.5), (0, 0.5), (0, 0.5), (70, 70), (0, 0)), {"Type": "Image", "Sprite": "Check", "RaycastTarget": False}]),
            label("Label", rect((0, 0), (1, 1), (0, 0.5), (-80, 0), (80, 0)), size=38, color=white, align="Left", bold=True),
        ]),
    ])
    inactive = node("Inactive", [stretch()], [
        node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (180, 180)), {"Type": "Image", "Sprite": "Icon_Upgrades", "Color": "#FFFFFF88",
                                                                          "RaycastTarget": False}]),
    ])
    return node("Panel", [rect((0, 0), (1, 0), (0.5, 0), (0, 400), (0, 0)),
                          {"Type": "WidgetUpgrade", "IconInactiveColor": "#B8B2A7", "IconBgrInactiveColor": "#6E685E",
                           "ColoredBgrInactiveColor": "#5E5950", "ColoredBgrNotSelectedColor": "#8C857A"}], [
        node("ColoredBgr", [stretch(), {"Type": "Image", "Sprite": "Panel", "ImageType": "Sliced", "RaycastTarget": False}]),
        active, inactive,
    ])


def reason(name):
    text = label(name, {"Type": "RectTransform", "SizeDelta": [0, 38]}, size=28, color="#FFD9D2", align="Left", bold=True)
    text["Components"].append({"Type": "LayoutElement", "PreferredHeight": 38})
    return text


def resource_price(key, font):
    # A resource's icon and "owned/price".
    amount = label("Label", rect((0, 0), (1, 1), (0, 0.5), (-64, 0), (60, 0)), size=font, color=INK, align="Left", bold=True)
    amount["Components"][1]["WordWrap"] = False
    return node(key, [{"Type": "RectTransform", "SizeDelta": [200, 64]}, {"Type": "LayoutElement", "PreferredWidth": 200, "PreferredHeight": 64},
                      "WidgetResourcePrice"], [
        node("Bgr", [stretch(), {"Type": "Image", "Sprite": "Pill", "ImageType": "Sliced", "Color": "#FFF8EC", "RaycastTarget": False}]),
        node("Icon", [rect((0, 0.5), (0, 0.5), (0, 0.5), (52, 52), (6, 0)), {"Type": "Image", "RaycastTarget": False}]),
        amount,
    ])


def widget_resource_price():
    return resource_price("WidgetResourcePrice", 30)


def widget_resource_price_inline():
    return resource_price("WidgetResourcePriceInline", 26)


VIEWS = [dialog_upgrades_tree, widget_resource_price, widget_resource_price_inline]
