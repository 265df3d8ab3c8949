"""The managers' templates: the portrait cards in their full and short sizes, the bonus rows,
the collection, the chooser of a mining point's manager, the swap confirmation and the hire
and level-up popup. Child names are the ones the views bind."""
from blocks import INK, INK_SOFT, label, node, rect, stretch, top, view

PAPER = "#FFF8EC"
GOLD = "#FFD54A"
RED = "#E5533D"


SHADER_GREY = [{"Type": "UiEffect", "EffectFactor": 0}, "ShaderGrayscaleEffect"]


def image(name, placement, sprite=None, color=None, sliced=False, raycast=False, grey=False, children=None, active=None, extra=()):
    img = {"Type": "Image"}
    if sprite:
        img["Sprite"] = sprite
    if sliced:
        img["ImageType"] = "Sliced"
    if color:
        img["Color"] = color
    img["RaycastTarget"] = raycast
    components = [placement, img, *extra]
    if grey:
        components.append("ImageGrayscaleEffect")
    return node(name, components, children, active)


def at(anchor, size, position=(0, 0), pivot=None):
    """A fixed-size rect at an anchor of its parent."""
    return rect(anchor, anchor, pivot or anchor, size, position)


def inset(dx, dy=None):
    dy = dx if dy is None else dy
    return rect((0, 0), (1, 1), (0.5, 0.5), (-2 * dx, -2 * dy))


def pill_label(name, placement, size, color="#FFFFFF", grey=False, sprite="Pill", fill=INK, active=None):
    """Text on a small dark pill."""
    text = label("Label", inset(8, 2), size=size, color=color, bold=True)
    text["Components"][1]["WordWrap"] = False
    return image(name, placement, sprite, fill, sliced=True, grey=grey, children=[text], active=active)


def group_header(name):
    return node(name, [{"Type": "RectTransform", "SizeDelta": [900, 84]}, {"Type": "LayoutElement", "PreferredHeight": 84}, "WidgetGroupHeader"],
                [label("Label", stretch(), size=48, color=INK, bold=True)])


def progress_bar(name, placement, font=26):
    value = label("Value", stretch(), size=font, color=INK, bold=True)
    value["Components"][1]["WordWrap"] = False
    return node(name, [placement, {"Type": "Image", "Sprite": "ProgressTrack", "ImageType": "Sliced", "RaycastTarget": False},
                       {"Type": "WidgetProgressBar", "ColorBackground": "#F1E6D2", "ColorNormal": "#4A90E2", "ColorFull": "#5BBF4A"}],
                [node("Fill", [stretch(), {"Type": "Image", "Sprite": "ProgressFill", "ImageType": "Filled", "FillMethod": "Horizontal",
                                           "RaycastTarget": False}]), value])


def portrait_card(height, portrait, font):
    """The portrait card (WidgetManagerCard): its tier's colours behind the manager, the level
    chip, the name at the foot; everything greys with the card."""
    name = label("Name", rect((0, 0), (1, 0), (0.5, 0), (-16, font + 24), (0, 6)), size=font, color="#FFFFFF", bold=True)
    name["Components"][1]["WordWrap"] = False
    name["Components"].append("TextGrayscaleEffect")
    button = image("Button", stretch(), color="#FFFFFF00", raycast=True, extra=["Button"], children=[
        image("Background", stretch(), "Panel", sliced=True, grey=True),
        image("Foreground", inset(10), "PanelInset", sliced=True, grey=True),
        image("Portrait", at((0.5, 0.5), (portrait, portrait), (0, 14)), extra=SHADER_GREY),
        name,
        pill_label("Level", at((0, 1), (int(font * 2.6), font + 22), (8, -8)), font, grey=True),
    ])
    return node("Card", [rect((0, 1), (1, 1), (0.5, 1), (0, height)), "WidgetManagerCard"], [button])


def card_full(key, width, height, card_height, portrait, font):
    """WidgetManagerCardFull in one size: the portrait card over its stat icons and card
    progress, the workplace pill over the portrait, the selection frame and the marker."""
    icon = font + 26
    effects = node("Effects", [rect((0, 0), (1, 0), (0.5, 0), (0, icon), (0, 44 if height > 320 else 6)),
                               {"Type": "HorizontalLayoutGroup", "ChildAlignment": "MiddleCenter", "Spacing": 8, "ControlWidth": False,
                                "ControlHeight": False, "ExpandWidth": False, "ExpandHeight": False}, "WidgetCardBonus"],
                   [image(f"Effect{i}", {"Type": "RectTransform", "SizeDelta": [icon, icon]},
                          extra=[{"Type": "LayoutElement", "PreferredWidth": icon, "PreferredHeight": icon}, *SHADER_GREY]) for i in range(3)])
    source = pill_label("Source", rect((0, 1), (1, 1), (0.5, 1), (-24, font + 18), (0, -(card_height - font * 2 - 40))), font - 6)
    source["Components"].append("WidgetSourceName")
    return node(key, [{"Type": "RectTransform", "SizeDelta": [width, height]}, "WidgetManagerCardFull"], [
        image("Selection", rect((0, 0), (1, 1), (0.5, 0.5), (16, 16)), "Panel", GOLD, sliced=True, active=False),
        portrait_card(card_height, portrait, font),
        effects,
        progress_bar("Progress", rect((0, 0), (1, 0), (0.5, 0), (-12, 36), (0, 2)), font - 6),
        source,
        image("Marker", at((1, 1), (44, 44), (8, 8), (1, 1)), "Dot", RED, active=False, extra=["ButtonMarker"]),
    ])


def widget_manager_card_full():
    return card_full("WidgetManagerCardFull", 300, 420, 320, 220, 30)


def widget_manager_card_full_short():
    return card_full("WidgetManagerCardFullShort", 220, 300, 240, 150, 26)


def stat_row(key, component, size, children):
    return node(key, [{"Type": "RectTransform", "SizeDelta": list(size)}, {"Type": "LayoutElement", "PreferredHeight": size[1]}, component],
                [image("Bgr", stretch(), "PanelInset", "#F3ECDF", sliced=True), *children])


def widget_manager_bonus_stat():
    # One stat's multiplier now: icon, name, "x1.2".
    return stat_row("WidgetManagerBonusStat", "WidgetManagerBonusStat", (520, 72), [
        image("Icon", at((0, 0.5), (56, 56), (12, 0)), ),
        label("Name", rect((0, 0), (1, 1), (0, 0.5), (-200, 0), (78, 0)), size=28, color=INK, align="Left"),
        label("Value", rect((1, 0), (1, 1), (1, 0.5), (120, 0), (-14, 0)), size=34, color=INK, align="Right", bold=True),
    ])


def widget_upgrade_bonus_item():
    # One stat's multiplier now and at the next level.
    return stat_row("WidgetUpgradeBonusItem", "WidgetBonusItem", (800, 80), [
        image("Icon", at((0, 0.5), (60, 60), (12, 0))),
        label("Name", rect((0, 0), (1, 1), (0, 0.5), (-420, 0), (84, 0)), size=30, color=INK, align="Left"),
        label("Before", at((1, 0.5), (130, 60), (-200, 0), (1, 0.5)), size=34, color=INK_SOFT, bold=True, align="Right"),
        image("Arrow", at((1, 0.5), (40, 40), (-150, 0), (1, 0.5)), "Arrow_Right", INK_SOFT),
        label("After", at((1, 0.5), (130, 60), (-14, 0), (1, 0.5)), size=34, color="#2F9E44", bold=True, align="Right"),
    ])


def scroll(name, placement, rows, columns=None, cell=None, spacing=24):
    """A vertical scroll view; with columns its content is a grid of cells."""
    if columns:
        content_components = [top(0), {"Type": "GridLayoutGroup", "CellSize": list(cell), "Spacing": [spacing, spacing], "Padding": [0, 16],
                                        "ChildAlignment": "UpperCenter", "ColumnCount": columns},
                              {"Type": "ContentSizeFitter", "Vertical": "PreferredSize"}]
    else:
        content_components = [top(0), {"Type": "VerticalLayoutGroup", "Spacing": spacing, "Padding": [24, 16], "ChildAlignment": "UpperCenter",
                                        "ControlWidth": True, "ControlHeight": True, "ExpandWidth": True, "ExpandHeight": False},
                              {"Type": "ContentSizeFitter", "Vertical": "PreferredSize"}]
    content = node("Content", content_components, list(rows))
    viewport = node("Viewport", [stretch(), {"Type": "Image", "Color": "#FFFFFF00"}, "RectMask2D"], [content])
    return node(name, [placement, {"Type": "ScrollRect", "Content": "Viewport/Content", "Viewport": "Viewport", "Horizontal": False}], [viewport])


def grid(name, columns, cell, spacing=24):
    return node(name, [{"Type": "RectTransform", "SizeDelta": [0, 0]},
                       {"Type": "GridLayoutGroup", "CellSize": list(cell), "Spacing": [spacing, spacing], "ChildAlignment": "UpperCenter",
                        "ColumnCount": columns}])


def dialog_managers():
    # The collection: the found cards (hired first by the sort), then the ones not found yet.
    return view("DialogManagers", [
        node("Content", [{"Type": "RectTransform", "SizeDelta": [1000, 1200]}], [
            scroll("Scroll", stretch(), [
                group_header("HeaderFound"),
                grid("Unlocked", 3, (300, 420)),
                group_header("HeaderLocked"),
                grid("Locked", 4, (220, 300)),
            ]),
        ]),
    ])


def slot(name, size, position, children):
    return node(name, [at((0.5, 1), size, position, (0.5, 1))], children)


def dialog_manager_set():
    # The chooser: the point's slot with the manager working there and its bonuses, over the
    # hired managers' cards.
    return view("DialogManagerSet", [
        node("Content", [{"Type": "RectTransform", "SizeDelta": [960, 1320]}], [
            slot("Slot", (900, 300), (0, -16), [
                node("Primary", [stretch()], [image("Bgr", stretch(), "Panel", "#D8D2C6", sliced=True)]),
                node("Secondary", [stretch()], [image("Frame", inset(10), "PanelInset", "#EFE9DD", sliced=True)]),
                image("CardInactive", at((0, 0.5), (240, 240), (30, 0), (0, 0.5)), "PanelInset", "#C9C2B5", sliced=True,
                      children=[image("Icon", at((0.5, 0.5), (140, 140)), "Icon_Managers", "#8C857A")]),
                node("CardActive", [at((0, 0.5), (240, 240), (30, 0), (0, 0.5))], [
                    image("Portrait", stretch()),
                    pill_label("Level", at((0, 1), (80, 52), (6, -6)), 30),
                ]),
            ]),
            node("Bonuses", [at((0.5, 1), (560, 260), (150, -36), (0.5, 1)),
                             {"Type": "VerticalLayoutGroup", "Spacing": 10, "ChildAlignment": "UpperCenter", "ControlWidth": True,
                              "ControlHeight": True, "ExpandWidth": True, "ExpandHeight": False}]),
            scroll("Scroll", rect((0, 0), (1, 1), (0.5, 0), (-40, -360), (0, 20)), [], columns=4, cell=(220, 300), spacing=12),
        ]),
    ])


def confirm_card(name, x):
    card = widget_manager_card_full_short()
    card["Name"] = name
    card["Components"][0] = at((0.5, 0.5), (220, 300), (x, 10))
    return card


def dialog_manager_confirm():
    # The swap: the point's manager (or its empty place), an arrow, the manager to place.
    return view("DialogManagerConfirm", [
        node("Content", [{"Type": "RectTransform", "SizeDelta": [900, 780]}], [
            label("LabelBusy", top(90, 30, -24), size=40, color=INK, bold=True),
            image("Blob", at((0.5, 0.5), (220, 300), (-230, 10)), "PanelInset", "#C9C2B5", sliced=True,
                  children=[image("Icon", at((0.5, 0.5), (130, 130)), "Icon_Managers", "#8C857A")]),
            confirm_card("Current", -230),
            image("Arrow", at((0.5, 0.5), (80, 80), (0, 10)), "Arrow_Right", INK_SOFT),
            confirm_card("Target", 230),
            node("PivotButtons", [rect((0, 0), (1, 0), (0.5, 0), (0, 150), (0, 20))], [
                node("PivotNo", [at((0.5, 0.5), (340, 130), (-190, 0))]),
                node("PivotConfirm", [at((0.5, 0.5), (340, 130), (190, 0))]),
            ]),
        ]),
    ])


def price_part(name, font):
    text = label("Label", {"Type": "RectTransform", "SizeDelta": [150, 56]}, size=font, color="#FFFFFF", bold=True, align="Left")
    text["Components"][1]["WordWrap"] = False
    text["Components"].append({"Type": "LayoutElement", "PreferredWidth": 150, "PreferredHeight": 56})
    return node(name, [{"Type": "RectTransform", "SizeDelta": [210, 56]}, {"Type": "LayoutElement", "PreferredWidth": 210, "PreferredHeight": 56},
                       {"Type": "HorizontalLayoutGroup", "ChildAlignment": "MiddleLeft", "Spacing": 6, "ControlWidth": False, "ControlHeight": False,
                        "ExpandWidth": False, "ExpandHeight": False}],
                [image("Icon", {"Type": "RectTransform", "SizeDelta": [52, 52]}, extra=[{"Type": "LayoutElement", "PreferredWidth": 52,
                                                                                          "PreferredHeight": 52}]), text])


def dialog_manager_upgrade():
    # Hire and level-up: the portrait on its tier's colours, the cards held against the next
    # level's, the bonuses now and next, and the button with its two prices.
    title = label("Title", top(70, 10, -14), size=44, color="#FFFFFF", bold=True)
    title["Components"][1]["UpperCase"] = True
    assigned = label("Assigned", at((0, 1), (360, 50), (10, 0), (0, 1)), size=30, color=INK, align="Left", bold=True)
    source = pill_label("Source", at((1, 1), (380, 50), (-10, 0), (1, 1)), 26)
    source["Components"].append("WidgetSourceName")
    bonuses = node("Bonuses", [at((0.5, 1), (820, 330), (0, -780), (0.5, 1)), {"Type": "WidgetManagerBonusStatWithUpgrades", "UiCrutchScale": 0.85}], [
        assigned, source,
        node("Container", [rect((0, 1), (1, 1), (0.5, 1), (0, 260), (0, -64)),
                           {"Type": "VerticalLayoutGroup", "Spacing": 8, "ChildAlignment": "UpperCenter", "ControlWidth": True, "ControlHeight": True,
                            "ExpandWidth": True, "ExpandHeight": False}]),
    ])
    return view("DialogManagerUpgrade", [
        node("Content", [{"Type": "RectTransform", "SizeDelta": [900, 1380]}], [
            node("Primary", [stretch()], [image("Band", top(500, 0, 0), "Panel", sliced=True)]),
            node("Secondary", [stretch()], [image("Strip", top(16, 0, -484), "White")]),
            image("RarityBgr", at((0.5, 1), (400, 400), (0, -50), (0.5, 1)), "PanelInset", sliced=True),
            image("Portrait", at((0.5, 1), (340, 340), (0, -80), (0.5, 1)), children=[pill_label("Level", at((0, 1), (96, 60), (-20, 20)), 36)]),
            node("Particles", [at((0.5, 1), (10, 10), (0, -250))], extra_particles()),
            label("Name", top(80, 40, -520), size=56, color=INK, bold=True),
            label("Tier", top(50, 40, -600), size=34, color=INK_SOFT),
            node("Progress", [at((0.5, 1), (700, 80), (0, -670), (0.5, 1))], [
                image("Icon", at((0, 0.5), (64, 80), (0, 0), (0, 0.5))),
                node("Bar", [at((1, 0.5), (610, 50), (0, 0), (1, 0.5)), {"Type": "Image", "Sprite": "ProgressTrack", "ImageType": "Sliced",
                                                                          "Color": "#F1E6D2", "RaycastTarget": False}], [
                    node("Fill", [stretch(), {"Type": "Image", "Sprite": "ProgressFill", "ImageType": "Filled", "FillMethod": "Horizontal",
                                              "Color": "#4A90E2", "RaycastTarget": False}]),
                    label("Value", stretch(), size=30, color=INK, bold=True),
                ]),
            ]),
            bonuses,
            image("ButtonUpgrade", at((0.5, 0), (600, 190), (0, 40), (0.5, 0)), "Button_Green", sliced=True, raycast=True, extra=["Button"], children=[
                title,
                node("Price", [rect((0, 0), (1, 0), (0.5, 0), (0, 70), (0, 26)),
                               {"Type": "HorizontalLayoutGroup", "ChildAlignment": "MiddleCenter", "Spacing": 20, "ControlWidth": False,
                                "ControlHeight": False, "ExpandWidth": False, "ExpandHeight": False}],
                     [price_part("Cards", 40), price_part("Currency", 40)]),
                image("Marker", at((1, 1), (48, 48), (10, 10), (1, 1)), "Dot", RED, active=False),
            ]),
        ]),
    ], component={"Type": "DialogManagerUpgrade", "RareColor": "#5FE3DD", "EpicColor": "#C994F5", "LegendaryColor": "#FFC34D"})


def extra_particles():
    return [node("Burst", [stretch(), {"Type": "UiParticleEffect", "Effect": "UI_Manager_LevelUp"}])]


VIEWS = [widget_manager_card_full, widget_manager_card_full_short, widget_manager_bonus_stat, widget_upgrade_bonus_item, dialog_managers,
         dialog_manager_set, dialog_manager_confirm, dialog_manager_upgrade]
