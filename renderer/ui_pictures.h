#pragma once
// The UI's pictures, drawn in code from a few shapes (boxes, triangles, discs, rings, arcs):
//
//   icon_<name>     a symbol in the tint colour: play, pause, home, restart, next, back,
//                   settings, sound_on, sound_off, music, coins, lock, gift, star, ad,
//                   indicator_left, indicator_right, hazard, horn, camera, engine, steering,
//                   exit, close, check, profile, bus, calendar, wifi_off, weather, tilt,
//                   steer_buttons, arrow_left, arrow_right, skip, cookie, info, apps, shield
//   bus_<n>         a bus seen from the side, in its livery (the tint)
//   weather_<sky>   the sky of a weather (day, night, desert, cloud, rain, fog) with its sign
//   avatar_<n>, logo_<n>, flag_<n>   the profile's choices
//   level_card, day_tile, spec_card, card, level_open, level_passed, level_watch_ad,
//   weather_highlight, weather_lock, selected_mark, pedal_gas, pedal_brake, wheel,
//   splash_logo, the road warnings (TurnLeftImage, ...) and the plain backdrops
//   (panel_bg, fade, black, button, loading_background, splash_background)
//
// A name the catalogue does not know draws as a grey card with a question mark, so a
// missing picture shows; IsKnownPicture is what the UI checks ask.
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/layout_rect.h"

namespace gfx {

class UiRenderer;

bool IsKnownPicture(std::string_view name);
// Plain backdrops and panels: drawn as a rectangle of their colour by the UI renderer.
bool IsPlainPicture(std::string_view name);

// Draws a picture into `r` (UI units), turned by `degrees` about its centre (icons and the
// wheel turn; other pictures ignore it). `tint` is the image's colour (white: the picture's own).
void DrawPicture(UiRenderer& ui, std::string_view name, const eng::LayoutRect::Rect& r,
                 eng::Color tint, float degrees = 0);
// An icon alone (the name without "icon_"), fitted into the square in the middle of `r`.
void DrawIcon(UiRenderer& ui, std::string_view icon, const eng::LayoutRect::Rect& r,
              eng::Color color, float degrees = 0);

}  // namespace gfx
