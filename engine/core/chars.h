#pragma once
// Number text without the floating-point <charconv> overloads, which some standard libraries
// (emscripten's libc++ 13) lack. Where they exist these call them; elsewhere the portable
// forms below produce the same text.
#include <string>

namespace eng {

// The shortest text that reads back as `value`, exactly as std::to_chars(first, last, value).
std::string FloatText(float value);
// The whole of [first, last) as a decimal double, as std::from_chars would read it. False
// (and `out` untouched) when it is not one number.
bool ParseDouble(const char* first, const char* last, double& out);

// The portable forms, compiled everywhere so the native tests can hold them to the library's.
std::string PortableFloatText(float value);
bool PortableParseDouble(const char* first, const char* last, double& out);

}  // namespace eng
