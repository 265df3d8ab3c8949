"""The templates made of shared blocks (blocks.py), one short function each; the key of
each is its function's return value's "Name"."""
from blocks import button_pivot, button_row, label, panel, rect, top, view
import managers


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


VIEWS = [dialog_standard_with_buttons, dialog_system_error, *managers.VIEWS]
