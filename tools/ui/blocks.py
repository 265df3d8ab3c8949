"""The blocks interface templates share, as functions that return scene-file objects.

A block is a plain dict in the template form ("Name", "Components", "Children"); a view
puts blocks together in views.py. Sizes are in units of the 1080 x 1920 reference canvas,
colours those of docs/ART.md.
"""

INK = "#2B2F3A"
INK_SOFT = "#5E6470"


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pivot=(0.5, 0.5), size=(100, 100), position=None):
    r = {"Type": "RectTransform", "AnchorMin": list(anchor_min), "AnchorMax": list(anchor_max), "Pivot": list(pivot)}
    if position is not None:
        r["AnchoredPosition"] = list(position)
    r["SizeDelta"] = list(size)
    return r


def stretch():
    return {"Type": "RectTransform", "Stretch": True}


def node(name, components, children=None, active=None):
    n = {"Name": name, "Components": components}
    if active is not None:
        n["Active"] = active
    if children:
        n["Children"] = children
    return n


def top(height, inset=0, y=None):
    """A band across the top of its parent, `inset` narrower on each side."""
    return rect((0, 1), (1, 1), (0.5, 1), (-2 * inset, height), None if y is None else (0, y))


def bottom(height, inset=0, y=None):
    return rect((0, 0), (1, 0), (0.5, 0), (-2 * inset, height), None if y is None else (0, y))


def label(name, placement, size=42, color=INK, align="Center", bold=False):
    text = {"Type": "Text", "Text": "", "FontSize": size, "Color": color, "Alignment": align}
    if bold:
        text["Bold"] = True
    text["RaycastTarget"] = False
    return node(name, [placement, text])


def view(key, children, component=None):
    """A top-level view: stretched over its layer, its class (the key by default) on it."""
    return node(key, [stretch(), component or key], children)


def panel(size, children, name="Content"):
    """The content a dialog's window frames (DialogBase.WrapWindow): a centred box."""
    return node(name, [{"Type": "RectTransform", "SizeDelta": list(size)}], children)


def header(title="Title", height=110, size=60):
    """A title band at the top of a panel."""
    return node("Header", [top(height)], [label(title, stretch(), size=size, color="#FFFFFF", bold=True)])


def button_row(name="PivotButtons", height=202, spacing=24, y=None):
    """Where a view adds its buttons side by side, at the bottom of its parent."""
    return node(name, [bottom(height, y=y), {"Type": "HorizontalLayoutGroup", "ChildAlignment": "MiddleCenter", "Spacing": spacing,
                                                "ControlWidth": True, "ControlHeight": False, "ExpandWidth": False,
                                                "ExpandHeight": False}])


def button_pivot(name, size, y):
    """Where a view adds one button, centred at the bottom of its parent."""
    return node(name, [rect((0.5, 0), (0.5, 0), (0.5, 0), size, (0, y))])


def list_row(name, height, children, sprite="Panel_Paper"):
    """One row of a list: a sliced panel the list's layout stacks."""
    return node(name, [{"Type": "RectTransform", "SizeDelta": [0, height]}, {"Type": "Image", "Sprite": sprite, "ImageType": "Sliced"},
                       {"Type": "LayoutElement", "PreferredHeight": height}], children)


def scroll_list(name, placement, rows=(), spacing=16, padding=(24, 24)):
    """A vertical scroll view: "Viewport" masks, "Viewport/Content" stacks the rows and
    grows with them; the view adds its rows under "Viewport/Content"."""
    content = node("Content", [top(0), {"Type": "VerticalLayoutGroup", "Spacing": spacing, "Padding": list(padding),
                                         "ControlWidth": True, "ControlHeight": True, "ExpandWidth": True, "ExpandHeight": False},
                               {"Type": "ContentSizeFitter", "Vertical": "PreferredSize"}], list(rows))
    viewport = node("Viewport", [stretch(), {"Type": "Image", "Color": "#FFFFFF00"}, "RectMask2D"], [content])
    return node(name, [placement, {"Type": "ScrollRect", "Content": "Viewport/Content", "Viewport": "Viewport", "Horizontal": False}],
                [viewport])


def at(x, y, size, anchor=(0, 1), pivot=(0, 1)):
    """A box placed from its parent's corner `anchor` (top left by default), y up."""
    return rect(anchor, anchor, pivot, size, (x, y))


def image(name, placement, sprite=None, color=None, sliced=False, extra=(), children=None, active=None, raycast=False):
    img = {"Type": "Image"}
    if sprite:
        img["Sprite"] = sprite
    if sliced:
        img["ImageType"] = "Sliced"
    if color:
        img["Color"] = color
    img["RaycastTarget"] = raycast
    return node(name, [placement, img] + list(extra), children, active)


def embed(key, name, placement):
    """A copy of another template (its class and parts) as a child, placed anew."""
    import json
    from pathlib import Path
    src = json.loads((Path(__file__).resolve().parents[2] / "assets" / "Ui" / "Templates" / f"{key}.json").read_text(encoding="utf-8"))
    src["Name"] = name
    src["Components"] = [placement if isinstance(c, dict) and c.get("Type") == "RectTransform" else c for c in src["Components"]]
    return src
