#pragma once

#include <string>
#include <string_view>

// An absolute Windows path in its extended-length form, which the system's
// wide calls take at any length and literally: no step is dropped, shortened
// or read as a device. "X:\..." becomes "\\?\X:\...", "\\server\share\..."
// becomes "\\?\UNC\server\share\...", and a path in that form already stays
// as it is. Slashes become backslashes, as the form has no other separator.
// Any other path (a relative one, "\\.\" device paths) is given unchanged.
std::string extended_length_form(std::string_view path);

// The path as the tool shows it: the extended-length prefix taken off
// again ("\\?\X:\..." gives "X:\...", "\\?\UNC\server\..." gives
// "\\server\..."); any other path unchanged.
std::string without_extended_prefix(std::string_view path);
