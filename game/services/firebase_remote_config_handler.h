#pragma once
// FirebaseRemoteConfigHandler: the holder of the remotely configurable values — entries with
// defaults and value types, a lookup map and two notifications. Passive: the app ships no
// remote-config SDK, so nothing fetches values, fills the map or raises the notifications;
// other code may subscribe to them (the ad test panel does).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"

namespace game {

// One configurable entry, edited in the scene (a component on its own child object, as the
// list's records are). Values are held as text whatever their type.
class remoteData : public eng::Component {
  public:
    enum class Type { String = 0, Number = 1, Bool = 2 };

    std::string key;
    std::string value;
    std::string defaultvalue;
    Type valueType = Type::String;
    Type _lastValueType = Type::String;
};

class FirebaseRemoteConfigHandler : public eng::Component {
  public:
    static eng::PerEngine<eng::Ref<FirebaseRemoteConfigHandler>> Instance;  // nothing assigns it
    static eng::PerEngine<eng::Event> OnRemoteConfigUpdated;
    static eng::PerEngine<eng::Event> OnRemoteConfigFailed;

    std::vector<eng::Ref<remoteData>> RemoteData;
    std::map<std::string, std::string> dict;
    eng::Event onRemoteConfigUpdated;
    bool initialized = false;

    // Logged only while the ad facade's DebugMode is on.
    static void PrintStatus(std::string_view text);
};

// FirebaseMessagingHandler: kept for the scene; it has no behaviour.
class FirebaseMessagingHandler : public eng::Component {};

}  // namespace game
