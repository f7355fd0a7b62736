#pragma once
// SolarEngineAnalytics: starts the SolarEngine SDK on its first frame with the app key of
// the scene (or, when the scene leaves it empty, the installation's setting
// BUS_SOLARENGINE_APP_KEY) and logs the SDK's start-up and attribution answers. The ad
// adapters report impressions to the SDK directly; they do not wait for this start-up.
// The sample operations send fixed demonstration values; nothing in the game calls them.
#include <string>

#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "platform/solarengine/solar_engine.h"

namespace game {

class SolarEngineAnalytics : public eng::Component {
  public:
    static eng::PerEngine<std::string> AppkeyStatic;

    std::string AppKey;

    void OnCreated() override;
    void OnFirstFrame() override;

    void InitSDK();
    void initSuccessCallback(int code);
    void attSuccessCallback(int errorCode, const plat::SolarProperties& attribution);

    // Samples.
    void trackAdClick();
    void trackRegister();
    void track();
    void trackAppAtrr();
    void trackIAP();
    void trackAdImpression();
    void trackLogin();
    void trackOrder();
    void userInit();
    void userUpdate();
    void userAppend();
    void userAdd();
    void userUnset();
    void userDelete();
    static plat::SolarProperties getCustomProperties();

  private:
    // The key the SDK is started with; never logged.
    std::string Key() const;
    plat::SolarEngine& Sdk();
};

}  // namespace game
