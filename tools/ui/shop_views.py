"""The shop's, the boosters' and the offers' templates, made of the shared blocks."""
import copy
import json
from pathlib import Path

from blocks import INK, INK_SOFT, label, node, panel, rect, scroll_list, stretch, top, view

TEMPLATES = Path(__file__).resolve().parents[2] / "assets" / "Ui" / "Templates"
ROW = 952  # the width of a block inside the shop's list


def _resize(n, size):
    """Gives the parts that carry the template's own button size `size` instead (a button
    keeps the size its template gave it, so it cannot stretch)."""
    for c in n.get("Children", []):
        comps = c.get("Components", [])
        for i, comp in enumerate(comps):
            if not isinstance(comp, dict):
                continue
            if comp.get("Type") == "RectTransform" and list(comp.get("SizeDelta", [])) == [420, 150] and "AnchorMin" not in comp:
                comps[i] = sized(*size)
            elif comp.get("Type") == "LayoutElement" and comp.get("PreferredWidth") == 420 and comp.get("PreferredHeight") == 150:
                comps[i] = {"Type": "LayoutElement", "PreferredWidth": size[0], "PreferredHeight": size[1]}
        _resize(c, size)


def _text_size(n, text):
    n["Components"] = [{"Type": "WidgetButton", "TextSizeLower": text} if c == "WidgetButton" else c for c in n.get("Components", [])]
    for c in n.get("Children", []):
        _text_size(c, text)


def embed(key, name, placement, size=None, active=None, text=None):
    """A copy of a committed template under another name and rectangle (a button, a timer, a
    header); `text`: the label size of its buttons ("T42"), for buttons narrower than the standard."""
    n = copy.deepcopy(json.loads((TEMPLATES / f"{key}.json").read_text(encoding="utf-8")))
    if text:
        _text_size(n, text)
    n["Name"] = name
    comps = [c for c in n["Components"] if not (isinstance(c, dict) and c.get("Type") in ("RectTransform", "LayoutElement"))]
    head = [placement]
    if size is not None:
        head.append({"Type": "LayoutElement", "PreferredWidth": size[0], "PreferredHeight": size[1]})
        _resize(n, size)
    n["Components"] = head + comps
    if active is not None:
        n["Active"] = active
    return n


def button_at(pivot, name, placement, size, text=None, sprite=None):
    """A button centred on its own pivot: a button takes centred anchors when it is built,
    so its place is the pivot's."""
    b = embed("WidgetButton", name, sized(*size), size, text=text)
    if sprite:
        for c in b["Children"][0]["Children"][0]["Children"]:
            if c["Name"] == "Background":
                c["Components"] = [stretch(), {"Type": "Image", "Sprite": sprite, "RaycastTarget": True}]
    return node(pivot, [placement], [b])


def image(name, placement, sprite="White", color=None, sliced=False, raycast=False):
    img = {"Type": "Image", "Sprite": sprite}
    if color:
        img["Color"] = color
    if sliced:
        img["ImageType"] = "Sliced"
    img["RaycastTarget"] = raycast
    return node(name, [placement, img])


def vertical(spacing=12, padding=(0, 0), align="UpperCenter"):
    return {"Type": "VerticalLayoutGroup", "Spacing": spacing, "Padding": list(padding), "ChildAlignment": align,
            "ControlWidth": True, "ControlHeight": True, "ExpandWidth": True, "ExpandHeight": False}


def horizontal(spacing=12, padding=(0, 0), align="MiddleCenter", control_width=True, expand_width=True):
    return {"Type": "HorizontalLayoutGroup", "Spacing": spacing, "Padding": list(padding), "ChildAlignment": align,
            "ControlWidth": control_width, "ControlHeight": False, "ExpandWidth": expand_width, "ExpandHeight": False}


def sized(w, h):
    return {"Type": "RectTransform", "SizeDelta": [w, h]}


def preferred(h, w=None):
    e = {"Type": "LayoutElement", "PreferredHeight": h}
    if w is not None:
        e["PreferredWidth"] = w
    return e


def centre(size, position=(0, 0)):
    return rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), size, position)


# The shop: a tall window over the footer, its blocks in one scroll list.
def dialog_shop():
    return view("DialogShop", [
        panel((1000, 1180), [scroll_list("ScrollShopBlocks", stretch(), spacing=28, padding=(24, 24))]),
    ])


def header():
    return embed("WidgetGroupHeader", "Header", sized(ROW, 84), (ROW, 84))


def block(key, container):
    return node(key, [sized(ROW, 0), vertical(12), key], [header(), container])


def widget_boosters_shop_block():
    return block("WidgetBoostersShopBlock", node("ContainerBoosterWidgets", [sized(ROW, 0), vertical(12)]))


def widget_time_skip_boosters_shop_block():
    return block("WidgetTimeSkipBoostersShopBlock", node("ContainerBoosterWidgets", [sized(ROW, 300), horizontal(16), preferred(300)]))


def grid(columns, cell):
    return {"Type": "GridLayoutGroup", "CellSize": list(cell), "Spacing": [24, 24], "ChildAlignment": "UpperCenter", "ColumnCount": columns}


def widget_grid_shop_block():
    return block("WidgetGridShopBlock", node("ContainerElements", [sized(ROW, 0), grid(2, (464, 300))]))


def widget_dynamic_items_shop_block():
    return block("WidgetDynamicItemsShopBlock", node("ContainerItemsWidgets", [sized(ROW, 0), grid(3, (301, 330))]))


def widget_booster():
    # The row: icon, name and description on the left, the buttons or the countdown below them.
    return node("WidgetBooster", [sized(ROW, 250), {"Type": "Image", "Sprite": "Panel", "ImageType": "Sliced"}, preferred(250),
                                  "WidgetBooster"], [
        image("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (150, 150), (24, 0)), "White"),
        label("LabelName", rect((0, 1), (1, 1), (0, 1), (-210, 56), (190, -18)), size=44, align="Left", bold=True),
        label("LabelDescription", rect((0, 1), (1, 1), (0, 1), (-210, 70), (190, -74)), size=28, color=INK_SOFT, align="TopLeft"),
        node("PivotButtons", [rect((1, 0), (1, 0), (1, 0), (740, 100), (-16, 16)), horizontal(16, align="MiddleRight", control_width=False,
                                                                                            expand_width=False)], [
            embed("WidgetTimer", "Timer", sized(320, 56), (320, 56), active=False),
            embed("WidgetAdsButtonsView", "AdsButtons", sized(362, 100), (362, 100), text="T42"),
            embed("WidgetButton", "ButtonActivate", sized(362, 100), (362, 100), text="T42"),
        ]),
    ])


def widget_time_skip_booster():
    return node("WidgetTimeSkipBooster", [sized(300, 300), "WidgetTimeSkipBooster"], [
        image("Background", stretch(), "Panel", sliced=True),
        label("LabelTime", top(64, 10, -12), size=44, color="#FFFFFF", bold=True),
        image("Icon", centre((120, 120), (0, 26)), "White"),
        label("LabelText", rect((0, 0), (1, 0), (0.5, 0), (-20, 40), (0, 112)), size=26, color="#FFFFFF"),
        button_at("PivotButton", "ButtonActivate", rect((0.5, 0), (0.5, 0), (0.5, 0), (260, 96), (0, 12)), (260, 96)),
    ])


def widget_simple_shop_offer_view():
    return node("WidgetSimpleShopOfferView", [sized(464, 300), "WidgetSimpleShopOfferView"], [
        image("Background", stretch(), "Panel", sliced=True),
        image("Icon", centre((130, 130), (0, 56)), "White"),
        label("Label", rect((0, 0), (1, 0), (0.5, 0), (-16, 44), (0, 116)), size=34, color="#FFFFFF", bold=True),
        embed("WidgetOfferButton", "OfferButton", rect((0.5, 0), (0.5, 0), (0.5, 0), (400, 96), (0, 12)), (400, 96), text="T42"),
    ])


def widget_dynamic_shop_item():
    return node("WidgetDynamicShopItem", [sized(301, 330), "WidgetDynamicShopItem"], [
        image("Background", stretch(), "PanelInset", sliced=True),
        node("ItemContent", [stretch()], [
            image("Icon", centre((150, 150), (0, 50)), "White"),
            label("LabelValue", rect((0, 0), (1, 0), (0.5, 0), (-16, 44), (0, 116)), size=30, bold=True),
            button_at("PivotPurchase", "ButtonPurchase", rect((0.5, 0), (0.5, 0), (0.5, 0), (280, 96), (0, 12)), (280, 96), text="T42"),
            embed("WidgetAdsButtonsView", "AdsButtons", rect((0.5, 0), (0.5, 0), (0.5, 0), (280, 96), (0, 12)), (280, 96), text="T30"),
        ]),
        embed("WidgetTimer", "Timer", centre((280, 56)), (280, 56), active=False),
    ])


def inner_offer_slot(name):
    return node(name, [sized(200, 230), preferred(230, 200), "WidgetInnerShopOfferView"], [
        image("Background", stretch(), "Panel", sliced=True),
        image("Icon", centre((130, 130), (0, 26)), "White"),
        label("Label", rect((0, 0), (1, 0), (0.5, 0), (-12, 60), (0, 8)), size=24, color="#FFFFFF", bold=True),
    ])


def slots(count):
    return node("Slots", [top(230, 0, -96), horizontal(12, control_width=False, expand_width=False)],
                [inner_offer_slot(f"Slot{i + 1}") for i in range(count)])


def widget_inner_shop_offer_view():
    n = inner_offer_slot("WidgetInnerShopOfferView")
    n["Components"] = [sized(200, 230), "WidgetInnerShopOfferView"]
    return n


def background_button(size):
    """The block's background as its button: a NoBackground button hides its own sprite, so
    the frame under it is what a tap hits."""
    b = embed("WidgetButton", "OpenDialogButton", sized(*size), size)
    root = b["Children"][0]["Children"][0]  # ButtonStandard/AnimationRoot, under the press handler
    root["Children"] = [image("Frame", stretch(), "Panel", sliced=True, raycast=True)] + root["Children"]
    return b


def offer_block(key, icon, title_key):
    # A single-offer block: its background opens the offer's dialog, its button takes it.
    return node(key, [sized(ROW, 260), preferred(260), "WidgetOfferShopBlockBase"], [
        background_button((ROW, 260)),
        image("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (190, 190), (28, 0)), icon),
        localized("Title", rect((0, 0.5), (1, 0.5), (0, 0.5), (-540, 150), (240, 0)), title_key, size=42, align="Left", bold=True),
        embed("WidgetOfferButton", "ClaimButton", rect((1, 0.5), (1, 0.5), (1, 0.5), (260, 110), (-24, 0)), (260, 110), text="T42"),
    ])


OFFERS = [
    # offer layout suffix, its icon, its title and description keys
    ("DoubleMining", "Icon_Offer_DoubleIncome", "OfferHeader_DoubleMining", "OfferDescrption_DoubleMining"),
    ("NoAds", "Icon_Offer_NoAds", "OfferHeader_NoAds", "OfferDescrption_NoAds"),
    ("OfflineIncome", "Icon_Offer_OfflineIncome", "OfferHeader_OfflineIncome", "OfferDescrption_OfflineIncome"),
    ("SpeedUpProduction", "Icon_Offer_DoubleCraftSpeed", "OfferHeader_SpeedUpProduction", "OfferDescrption_SpeedUpProduction"),
    ("AdditionalCleaningBots", "Icon_Offer_CleaningBots", "Offer_Cleaning_Bots", "OfferDescrption_AdditionalCleaningBots"),
]


def offer_shop_blocks():
    return [lambda o=o: offer_block(f"WidgetOffer{o[0]}ShopBlock", o[1], o[2]) for o in OFFERS if o[0] != "AdditionalCleaningBots"]


def widget_offer_starter_pack_shop_block():
    return node("WidgetOfferStarterPackShopBlock", [sized(ROW, 480), preferred(480), "WidgetOfferStarterPackShopBlock"], [
        background_button((ROW, 480)),
        localized("Title", top(70, 30, -18), "OfferHeader_StarterPack", size=48, align="Left", bold=True),
        embed("WidgetTimer", "Timer", rect((1, 1), (1, 1), (1, 1), (300, 56), (-30, -26)), (300, 56)),
        node("Slots", [top(230, 24, -96), horizontal(12, control_width=False, expand_width=False)],
             [inner_offer_slot(f"Slot{i + 1}") for i in range(4)]),
        embed("WidgetOfferButton", "ClaimButton", rect((0.5, 0), (0.5, 0), (0.5, 0), (320, 110), (0, 20)), (320, 110)),
    ])


def offer_dialog(key, component, children, size=(940, 1000)):
    return view(key, [panel(size, children + [
        button_at("PivotClose", "CloseButton", rect((1, 1), (1, 1), (0.5, 0.5), (96, 96), (-20, -20)), (96, 96), sprite="Button_Close"),
        embed("WidgetOfferButton", "ClaimButton", rect((0.5, 0), (0.5, 0), (0.5, 0), (420, 140), (0, 40)), (420, 140)),
    ])], component)


def localized(name, placement, key, size=42, color=INK, align="Center", bold=False):
    """A label whose template text is its label key; the view puts the localized text in."""
    n = label(name, placement, size=size, color=color, align=align, bold=bold)
    n["Components"][1]["Text"] = key
    return n


def dialog_offer_layouts():
    def make(o):
        return lambda: offer_dialog(f"DialogOffer{o[0]}", "DialogBaseOffer", [
            image("Frame", stretch(), "Panel", sliced=True),
            localized("Title", top(110, 40, -36), o[2], size=60, bold=True),
            image("Icon", centre((320, 320), (0, 110)), o[1]),
            localized("Description", rect((0, 0), (1, 0), (0.5, 0), (-100, 200), (0, 200)), o[3], size=38, color=INK_SOFT),
        ])
    return [make(o) for o in OFFERS]


def dialog_offer_starter_pack():
    return offer_dialog("DialogOfferStarterPack", "DialogOfferStarterPack", [
        image("Frame", stretch(), "Panel", sliced=True),
        localized("Title", top(110, 40, -36), "OfferHeader_StarterPack", size=60, bold=True),
        node("Slots", [centre((860, 230), (0, 90)), horizontal(12, control_width=False, expand_width=False)],
             [inner_offer_slot(f"Slot{i + 1}") for i in range(4)]),
    ], size=(940, 760))


def widget_offer_on_screen():
    # The slot: the carousel icon on a chip button, the countdown under it.
    pivot = button_at("PivotButton", "Button", rect((0.5, 1), (0.5, 1), (0.5, 1), (150, 150), (0, 0)), (150, 150))
    root = pivot["Children"][0]["Children"][0]["Children"][0]  # Button/ButtonStandard/AnimationRoot
    for c in root["Children"]:
        if c["Name"] == "Background":
            c["Components"] = [stretch(), {"Type": "Image", "Sprite": "Chip", "Color": "#FFF8EC", "ImageType": "Sliced", "RaycastTarget": True}]
    root["Children"].insert(1, image("Icon", centre((120, 120)), "White"))
    return node("WidgetOfferOnScreen", [sized(160, 210), preferred(210, 160), "WidgetOfferOnScreen"], [
        pivot,
        embed("WidgetTimer", "Timer", rect((0.5, 0), (0.5, 0), (0.5, 0), (160, 48), (0, 4)), (160, 48), active=False),
    ])


def widget_offers_container():
    return node("WidgetOffersContainer", [stretch(), "WidgetOffersContainer"], [
        node("ContainerOffers", [stretch(), {"Type": "VerticalLayoutGroup", "Spacing": 8, "ChildAlignment": "UpperRight", "ControlWidth": False,
                                             "ControlHeight": True, "ExpandWidth": False, "ExpandHeight": False}]),
    ])


VIEWS = ([widget_offer_on_screen, widget_offers_container, dialog_shop, widget_boosters_shop_block, widget_time_skip_boosters_shop_block, widget_grid_shop_block,
          widget_dynamic_items_shop_block, widget_booster, widget_time_skip_booster, widget_simple_shop_offer_view,
          widget_dynamic_shop_item, widget_inner_shop_offer_view, widget_offer_starter_pack_shop_block, dialog_offer_starter_pack]
         + offer_shop_blocks() + dialog_offer_layouts())


def widget_vip_offer_button():
    # The VIP icon (a currency or a booster offer) as a button, the countdown under it.
    pivot = button_at("PivotButton", "Button", centre((140, 140)), (140, 140))
    root = pivot["Children"][0]["Children"][0]["Children"][0]  # Button/ButtonStandard/AnimationRoot
    root["Children"][0:0] = [image("IconBase", stretch(), "Icon_Vip", raycast=True),
                             image("IconBooster", stretch(), "Icon_Vip_BoostProduction", raycast=True)]
    slider = node("Slider", [rect((0.5, 0), (0.5, 0), (0.5, 1), (130, 20), (0, -6)),
                             {"Type": "Image", "Sprite": "SliderTrack", "ImageType": "Sliced", "RaycastTarget": False},
                             {"Type": "Slider", "Fill": "Fill", "Interactable": False}],
                  [image("Fill", stretch(), "SliderFill", sliced=True)])
    return node("WidgetVipOfferButton", [stretch(), "WidgetVipOfferButton"], [pivot, slider])


def vip_dialog(key, title, description, icon):
    return view(key, [panel((900, 860), [
        image("Frame", stretch(), "Panel", sliced=True),
        localized("Title", top(110, 40, -36), title, size=60, bold=True),
        image("IconReward", centre((240, 240), (0, 130)), icon),
        label("LabelReward", centre((600, 80), (0, -20)), size=64, bold=True),
        localized("Description", rect((0, 0), (1, 0), (0.5, 0), (-100, 110), (0, 200)), description, size=36, color=INK_SOFT),
        button_at("PivotFree", "ButtonFree", rect((0.5, 0), (0.5, 0), (0.5, 0), (420, 140), (0, 40)), (420, 140)),
        embed("WidgetAdsButtonsView", "AdsButtons", rect((0.5, 0), (0.5, 0), (0.5, 0), (420, 140), (0, 40)), (420, 140)),
        button_at("PivotClose", "ButtonClose", rect((1, 1), (1, 1), (0.5, 0.5), (96, 96), (-20, -20)), (96, 96), sprite="Button_Close"),
    ])], "DialogVipOffer")


VIEWS += [widget_vip_offer_button,
          lambda: vip_dialog("DialogVipOffer", "OfferHeader_VipOffer", "OfferDescrption_VipOffer", "Icon_Currency_Soft"),
          lambda: vip_dialog("DialogVipBoosterOffer", "OfferHeader_BoostProduction", "OfferDescrption_BoostProduction", "Icon_Vip_BoostProduction")]
