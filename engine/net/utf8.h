#pragma once
// Whether a reply body is well-formed UTF-8 (no overlong forms, surrogates or code points
// past U+10FFFF): both HTTP back-ends refuse other bodies the same way.
#include <string>

namespace eng {

bool IsUtf8Text(const std::string& s);

}  // namespace eng
