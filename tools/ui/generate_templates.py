#!/usr/bin/env python3
"""Writes the interface templates made of shared blocks (views.py) to
assets/Ui/Templates/<Key>.json. --check fails when a committed file is stale."""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from views import VIEWS  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "Ui" / "Templates"


def one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def write_node(n, indent):
    """An object per line block, each component on one line, as the hand-written templates."""
    pad = " " * indent
    lines = [pad + "{", f'{pad}  "Name": {one_line(n["Name"])},']
    rest = [k for k in n if k not in ("Name", "Components", "Children")]
    for k in rest:
        lines.append(f"{pad}  {one_line(k)}: {one_line(n[k])},")
    parts = []
    if "Components" in n:
        comps = ",\n".join(f"{pad}    {one_line(c)}" for c in n["Components"])
        parts.append(f'{pad}  "Components": [\n{comps}\n{pad}  ]')
    if "Children" in n:
        kids = ",\n".join(write_node(c, indent + 4) for c in n["Children"])
        parts.append(f'{pad}  "Children": [\n{kids}\n{pad}  ]')
    if not parts:
        lines[-1] = lines[-1].rstrip(",")
    lines.append(",\n".join(parts))
    lines.append(pad + "}")
    return "\n".join(line for line in lines if line)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for make in VIEWS:
        n = make()
        path = OUT / f"{n['Name']}.json"
        text = write_node(n, 0) + "\n"
        json.loads(text)  # what is written reads back
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.relative_to(ROOT))
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print("stale (run tools/ui/generate_templates.py):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
