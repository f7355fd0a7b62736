#pragma once
// Which links from scene data the menu may hand to the platform's URL opener: absolute
// web links (http, https) and Play Store links (market), with a host part and no blanks or
// control characters. Anything else (javascript:, file:, intent:, relative text) is refused.
#include <string_view>

namespace game::menu {

bool IsOpenableLink(std::string_view link);

}  // namespace game::menu
