// Whether bytes are well-formed UTF-8: no stray continuation byte, no truncated
// or overlong sequence, no surrogate, nothing above U+10FFFF.
#pragma once

#include <string>

bool IsValidUtf8(const std::string& text);
