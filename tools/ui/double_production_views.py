"""Double production: the header's income-x2 button, the popup with its time bar and the
reward point bubbles the popup lays along the bar."""
from blocks import INK, INK_SOFT, embed, label, node, panel, rect, stretch, top, view
from cleaning_views import image, pivot


def _find(n, name):
    if n["Name"] == name:
        return n
    for c in n.get("Children", []):
        found = _find(c, name)
        if found:
            return found
    return None


def widget_double_production_button():
    # The header's round button: its own background tinted by the state, the robot over it.
    button = embed("WidgetButton", "ButtonIncomeX2", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (150, 150), (0, 10)))
    for c in _find(button, "Background")["Components"]:
        if isinstance(c, dict) and c.get("Type") == "Image":
            c["Sprite"] = "Dot"
            c.pop("ImageType", None)
    return node("WidgetDoubleProductionButton", [stretch(), "WidgetDoubleProductionButton"], [
        button,
        image("Robot", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (120, 120), (0, 14)), "DoubleProduction_Inactive"),
        node("Timer", [rect((0.5, 0), (0.5, 0), (0.5, 0.5), (220, 50), (30, 0))], [
            image("Plate", stretch(), "Pill", "#2C457F"),
            label("LabelTimer", stretch(), size=26, color="#FFFFFF", bold=True),
        ], active=False),
    ])


def widget_double_production_reward():
    bubble = node("Bubble", [rect((0.5, 0), (0.5, 0), (0.5, 0), (120, 120), (0, 60)),
                             {"Type": "Image", "Sprite": "Bubble_Main"}, "InputReceiver"], [
        image("Icon", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (84, 84), (0, 6))),
    ])
    return node("WidgetDoubleProductionReward", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (130, 200), (0, 0)), "WidgetDoubleProductionReward"], [
        image("DottedLine", rect((0.5, 0), (0.5, 0), (0.5, 0), (6, 64), (0, 0)), "White"),
        image("Glow", rect((0.5, 0), (0.5, 0), (0.5, 0.5), (160, 160), (0, 120)), "Dot", "#FFE08A88"),
        bubble,
        node("Amount", [rect((0.5, 0), (0.5, 0), (0.5, 0), (150, 44), (0, 176))], [
            image("Plate", stretch(), "Pill", "#2B2F3ACC"),
            label("LabelAmount", stretch(), size=30, color="#FFFFFF", bold=True),
        ], active=False),
    ])


def dialog_double_production():
    return view("DialogDoubleProduction", [
        panel((900, 960), [
            label("LabelDescription", top(120, 40, -20), size=42, color=INK_SOFT),
            label("LabelRewards", top(90, 40, -150), size=36, color=INK_SOFT),
            node("NotOnReload", [stretch()]),
            pivot("PivotBar", (760, 50), (0, -30)),
            label("LabelTime", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (500, 70), (0, -110)), size=52, bold=True, color=INK),
            label("LabelMax", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (600, 56), (0, -170)), size=34, color=INK_SOFT),
            node("OnReload", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (760, 150), (0, 20))], [
                image("Plate", stretch(), "PanelInset"),
                label("LabelReload", stretch(), size=40, color=INK),
            ], active=False),
            pivot("PivotWatchAd", (440, 150), (0, 60), (0.5, 0)),
        ]),
    ])


VIEWS = [widget_double_production_button, widget_double_production_reward, dialog_double_production]
