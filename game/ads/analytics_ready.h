#pragma once
// Whether Firebase Analytics is ready for the ad adapters' revenue events: the analytics
// handler exists and reports itself initialized. The handler's module sits above the ad
// layer, so it is asked through the component registry, not through its header.
namespace eng {
class Engine;
}

namespace game {

bool AnalyticsReady(const eng::Engine& engine);

}  // namespace game
