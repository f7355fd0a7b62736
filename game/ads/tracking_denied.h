#pragma once
// Whether the user denied tracking: the tracking-authorization holder's static flag, which
// makes every ad request non-personalised. The holder's module sits above the ad layer, so
// the flag is read through the component registry; without the type it counts as not denied.
namespace game {

bool TrackingDenied();

}  // namespace game
