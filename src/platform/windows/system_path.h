#pragma once

// The boundary between the tool's narrow paths and the system's wide ones.

#include <string>
#include <string_view>

namespace platform {

// The path as the system's wide calls take it: the UTF-16 of its
// extended-length form, so that it is taken literally and at any length.
// Empty for a path that is no WTF-8, which every call then refuses as it
// refuses a name it cannot hold.
std::wstring system_path(std::string_view path);

// A name, or a piece of one, in the system's UTF-16; empty for one that is
// no WTF-8.
std::wstring wide_name(std::string_view name);

// A name or path that the system gave, in the tool's narrow form (WTF-8).
std::string narrow_name(std::wstring_view wide);

}  // namespace platform
