"""Fails when assets/ is not what the generators make: regenerates into a temporary folder
and compares every scene and template file, both ways."""
import difflib
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build_all  # noqa: E402
import sg  # noqa: E402


def files_below(root):
    found = set()
    for sub in ("scenes", "templates"):
        folder = os.path.join(root, sub)
        if os.path.isdir(folder):
            found.update(os.path.join(sub, f) for f in os.listdir(folder) if f.endswith(".json"))
    return found


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines(keepends=True)


def main(assets):
    with tempfile.TemporaryDirectory(prefix="scenegen-") as out:
        build_all.build_all(out, quiet=True)
        made, kept = files_below(out), files_below(assets)
        problems = []
        for name in sorted(made - kept):
            problems.append(f"{name}: generated but not in {assets}")
        for name in sorted(kept - made):
            problems.append(f"{name}: in {assets} but no generator writes it")
        for name in sorted(made & kept):
            new, old = read(os.path.join(out, name)), read(os.path.join(assets, name))
            if new != old:
                diff = difflib.unified_diff(old, new, "assets/" + name, "generated/" + name, n=1)
                problems.append(f"{name}: differs\n" + "".join(list(diff)[:40]))
    for p in problems:
        print(p)
    if problems:
        print("assets/ is stale: run python3 tools/scenegen/build_all.py and commit the result")
        return 1
    print(f"{len(made)} generated files match {assets}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else sg.ASSETS))
