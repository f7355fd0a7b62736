#pragma once
// FirebaseAnalyticsHandler: switches analytics on once Firebase is usable (whichever of it
// and the initializer came first), sets the session rules and the sign-up user property,
// sends "app_open", and offers the logging operations. The first live handler is Instance;
// a later copy destroys its object.
//
// The ad adapters send their revenue events only when it is ready:
//   if (FirebaseAnalyticsHandler::Ready()) analytics.LogEvent("ad_impression", ...);
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"

namespace game {

class FirebaseAnalyticsHandler : public eng::Component {
  public:
    static eng::PerEngine<eng::Ref<FirebaseAnalyticsHandler>> Instance;
    static eng::PerEngine<eng::Event> OnInitialized;

    eng::Event onInitialized;
    bool isInitialized = false;

    // The handler exists and has set analytics up.
    static bool Ready() { return Instance && Instance->isInitialized; }

    void InitializeFirebase_Analytics();

    void LogFirebaseEvent(const std::string& eventName);
    void LogFirebaseEvent(const std::string& eventName, const std::string& parameterName,
                          const std::string& parameterValue);
    // One string parameter per entry, in the map's order.
    void LogFirebaseEvent(const std::string& eventName,
                          const std::map<std::string, std::string>& parameters);
    // The first totalParameters pairs of the two arrays (never past the shorter one).
    void LogFirebaseEvent_Group(const std::string& eventName, int totalParameters,
                                const std::vector<std::string>& parameterName,
                                const std::vector<std::string>& parameterValue);

    // Logged only while the ad facade's DebugMode is on.
    static void PrintStatus(std::string_view text);

    void OnCreated() override;
    void OnDestroyed() override;

  private:
    eng::ListenerId subscription_ = 0;
};

}  // namespace game
