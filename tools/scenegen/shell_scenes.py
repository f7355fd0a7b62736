"""The start-up scenes: the tracking-authorization gate and the splash.

The splash carries the root of the persistent services (PluginManager), which survives
every later scene load, and the start-up clean-up.
"""
from sg import Obj, Comp, write_scene
from services_scene import persistent_services
from ads_scene import ads_objects
from admob_scene import admob_objects


def persistent_root():
    # Services that live for the whole process go below this root.
    return Obj("PluginManager", id="plugins", components=[Comp("PluginManager")], children=[
        # The ad layer persists with its parent.
        *ads_objects(),
        *admob_objects(),
        Obj("Canvas_Plugin", id="canvas_plugin"),
    ] + persistent_services())


def build():
    write_scene("Gate", [Obj("ATT", components=[Comp("ATTAcess")])])
    write_scene("Splash", [
        persistent_root(),
        Obj("Splash", components=[Comp("CustomSplish"), Comp("PrefDeleat")]),
    ])


if __name__ == "__main__":
    build()
