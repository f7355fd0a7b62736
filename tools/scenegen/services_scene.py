"""The services that live below the persistent root: Firebase and its analytics, remote
configuration and messaging, SolarEngine and the inert attribution components.

shell_scenes.persistent_root() adds these children to the root it builds.
"""
from sg import Obj, Comp


def persistent_services():
    return [
        Obj("FirebaseInitializer", components=[Comp("FirebaseInitializer")]),
        Obj("FirebaseAnalyticsHandler", components=[Comp("FirebaseAnalyticsHandler")]),
        # The app key is a secret: the scene leaves it empty and the installation's setting
        # supplies it.
        Obj("SolarEngineAnalytics", components=[Comp("SolarEngineAnalytics", AppKey="")]),
        Obj("GameAnalytics", components=[Comp("GameAnalyticsInitializer")]),
        Obj("MintegralRoas", components=[Comp("MintegralRoas")]),
    ]
