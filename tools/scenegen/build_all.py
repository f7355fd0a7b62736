"""Regenerates every scene and template under assets/ from the generators in this folder.

    python3 tools/scenegen/build_all.py            # into assets/
    python3 tools/scenegen/build_all.py --out DIR  # into DIR/scenes, DIR/templates
"""
import argparse
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import sg  # noqa: E402

# Each generator module has build(); order matters only where one uses another's templates.
GENERATORS = ["shell_scenes", "gameplay_scene", "menu_scene", "desk_dressing",
              "world_dressing", "ui_dressing"]


def build_all(out=None, quiet=False):
    if out:
        sg.ASSETS = os.path.abspath(out)
    for name in GENERATORS:
        if os.path.exists(os.path.join(HERE, name + ".py")):
            importlib.import_module(name).build()
            if not quiet:
                print("built", name)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="write here instead of assets/")
    build_all(parser.parse_args().out)
