#pragma once
// Web addresses as WebRequest accepts them: http or https, a host, an optional port and a
// path with query. Anything else (other schemes, user names, blanks or control characters)
// is refused before a connection is tried.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Url {
    std::string scheme;  // "http" or "https"
    std::string host;    // without brackets for IPv6 literals
    int port = 0;
    std::string path = "/";  // with the query, never empty

    std::string Origin() const;  // scheme://host:port, as the HTTP client takes it
};

// nullopt with `error` set when the text is not an acceptable http(s) URL.
std::optional<Url> ParseUrl(std::string_view text, std::string* error = nullptr);

}  // namespace eng
