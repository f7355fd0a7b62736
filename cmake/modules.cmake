# The module libraries, lowest layer first. Dependencies point downward only.

# Engine.
# The core, by concept: objects and transforms, reflection and values, scenes and their
# reader, the scheduler with routines and pools; the engine itself, log and math at the top.
bus_module(engine_core
           "engine/core;engine/core/objects;engine/core/reflect;engine/core/scenes;engine/core/routines"
           nlohmann_json::nlohmann_json Threads::Threads)
bus_module(engine_prefs engine/prefs engine_core PkgConfig::SQLITE3)
bus_module(engine_physics engine/physics engine_core PkgConfig::BULLET)
bus_module(engine_vehicle engine/vehicle engine_physics)
bus_module(engine_paths engine/paths engine_core)
bus_module(engine_ui engine/ui engine_core)
bus_module(engine_anim engine/anim engine_core)
bus_module(engine_audio engine/audio engine_core)
# Drawing reads the physics poses, the vehicles and the animators it dresses.
bus_module(engine_render engine/render engine_vehicle engine_anim engine_prefs)
bus_module(engine_device engine/device engine_core)
bus_module(engine_net engine/net engine_core PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
# The gathering of every engine module's registration function and of its services.
bus_module(engine_types engine engine_physics engine_vehicle engine_paths engine_ui engine_anim
           engine_audio engine_render engine_device engine_net)
bus_group(engine engine_core engine_prefs engine_physics engine_vehicle engine_paths engine_ui
          engine_anim engine_audio engine_render engine_device engine_net engine_types)

# Platform stand-ins. Each links only the engine modules it includes (mostly engine_core).
# The analytics queue keeps events in SQLite and uploads them over HTTP.
bus_module(platform_firebase platform/firebase engine_core engine_prefs engine_net PkgConfig::SQLITE3)
bus_module(platform_tracking platform/tracking engine_core)
bus_module(platform_solarengine platform/solarengine engine_core)
bus_module(platform_android platform/android engine_device)
bus_module(platform_notifications platform/notifications engine_core)
bus_module(platform_adsim platform/adsim engine_core)
bus_module(platform_max platform/max platform_adsim)
bus_module(platform_admob platform/admob platform_adsim)
# The region server hands its answers over through the web requests service.
bus_module(platform_consent platform/consent engine_core engine_net)
bus_group(platform platform_firebase platform_tracking platform_solarengine platform_android
          platform_notifications platform_adsim platform_max
          platform_admob platform_consent)

# The simulated phone: the stand-ins wired as a phone has them.
bus_module(phone phone engine platform)

# Game.
bus_module(game_shell game/shell engine platform phone)
bus_module(game_ads game/ads game_shell)
bus_module(game_services game/services game_ads)
bus_module(game_gameplay game/gameplay game_services)
# The typed instruction text reads the level from the gameplay manager.
bus_module(game_ui game/ui game_gameplay)
bus_module(game_cameras game/gameplay/cameras game_gameplay)
bus_module(game_environment game/gameplay/environment game_gameplay)
# Rewards read the menu's instance through its header only, so the menu can depend on them.
bus_module(game_rewards game/rewards game_gameplay)
bus_module(game_menu game/menu game_rewards game_cameras game_environment)
# The gathering of every game module's registration function.
bus_module(game_types game engine_types game_shell game_ads game_gameplay game_cameras
           game_environment game_rewards game_menu game_services game_ui)
bus_group(game_all game_shell game_ads game_services game_ui game_gameplay game_cameras
          game_environment game_rewards game_menu game_types)

# Tools over the whole game.
bus_module(bus_autoplay apps/autoplay game_all)
