#pragma once

#include <string_view>

// Facts about path text that hold for every build.

// The rules a name is read by: those of the system that is to open it. A
// name from an archive made for Windows is read by Windows' rules on
// Windows; everywhere else only by the rules every system shares.
enum class PathStyle { posix, windows };

// Both '/' and '\\' separate the steps of a path on both builds: archives
// made on Windows name their folders with backslashes.
inline bool is_path_separator(char c) { return c == '/' || c == '\\'; }

// The two entries of every folder listing that name no entry of its own.
inline bool is_dot_or_dot_dot(std::string_view name) { return name == "." || name == ".."; }
