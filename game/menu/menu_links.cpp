/*
 * Decides whether a link may be opened: first the characters, then the scheme, then what follows
 * it.
 */
#include "game/menu/menu_links.h"

#include <array>
#include <cctype>

namespace game::menu {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableLink(std::string_view link) {
    constexpr std::array<std::string_view, 3> kSchemes{"https://", "http://", "market://"};
    for (char c : link) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    for (std::string_view scheme : kSchemes) {
        if (!StartsWithNoCase(link, scheme)) continue;
        const std::string_view rest = link.substr(scheme.size());
        return !rest.empty() && rest.front() != '/';
    }
    return false;
}

}  // namespace game::menu
