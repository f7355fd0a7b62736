/*
 * Splits a web address into scheme, host, port and path, or says why it is refused. ParseUrl scans
 * the whole text for blanks, then cuts from left to right: the scheme, the authority up to the
 * first slash, question mark or hash, and the path. Refusals go through Fail, and Url::Origin
 * joins the parts again for the HTTP client.
 */
#include "engine/net/url.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

std::optional<Url> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative arguments, so each byte goes in as unsigned char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::string Url::Origin() const {
    // Brackets go back around an IPv6 literal, whose own colons could not be told from the one
    // before the port.
    const bool v6 = host.find(':') != std::string::npos;
    return scheme + "://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<Url> ParseUrl(std::string_view text, std::string* error) {
    for (unsigned char c : text) {
        // This range includes carriage return and line feed, which could otherwise break up the
        // request line.
        if (c <= 0x20 || c == 0x7f) return Fail(error, "URL holds a blank or control character");
    }
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos) return Fail(error, "URL has no scheme");
    Url url;
    url.scheme = Lower(text.substr(0, colon));
    if (url.scheme != "http" && url.scheme != "https")
        return Fail(error, "unsupported scheme \"" + url.scheme + "\"");
    std::string_view rest = text.substr(colon + 3);
    const std::size_t pathAt = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, pathAt);
    if (pathAt != std::string_view::npos) {
        std::string_view path = rest.substr(pathAt);
        path = path.substr(0, path.find('#'));  // fragments never go to the server
        // A query right after the host gains a slash, so ?q=1 becomes /?q=1; a lone #top leaves an
        // empty path, which becomes /.
        url.path = path.empty() || path[0] != '/' ? "/" + std::string(path) : std::string(path);
    }
    if (authority.find('@') != std::string_view::npos)
        return Fail(error, "URL carries a user name");
    std::string_view portText;
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return Fail(error, "unclosed IPv6 address");
        url.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return Fail(error, "junk after IPv6 address");
            portText = after.substr(1);
        }
    } else {
        const std::size_t p = authority.rfind(':');
        url.host = Lower(authority.substr(0, p));
        if (p != std::string_view::npos) portText = authority.substr(p + 1);
    }
    if (url.host.empty()) return Fail(error, "URL has no host");
    // The scheme's default also stands when the authority ends in a bare colon, since portText is
    // then empty.
    url.port = url.scheme == "https" ? 443 : 80;
    if (!portText.empty()) {
        // Five digits at most keep std::stoi from overflowing: 99999 still parses and then fails
        // the range check.
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(),
                                                [](char c) { return c >= '0' && c <= '9'; }))
            return Fail(error, "bad port");
        url.port = std::stoi(std::string(portText));
        if (url.port < 1 || url.port > 65535) return Fail(error, "bad port");
    }
    return url;
}

}  // namespace eng
