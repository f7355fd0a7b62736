"""Regenerates every scene and prefab under assets/ from the generators in this folder."""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

# Each generator module has build(); order matters only where one uses another's prefabs.
GENERATORS = ["shell_scenes", "gameplay_scene", "menu_scene", "desk_dressing"]

for name in GENERATORS:
    if os.path.exists(os.path.join(HERE, name + ".py")):
        importlib.import_module(name).build()
        print("built", name)
