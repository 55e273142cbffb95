#pragma once

#include <string_view>

namespace platform {

// True when Windows gives one step of a path (the text between separators) a
// meaning of its own, whatever its folder, so that it names no ordinary file
// or folder there:
// - a device name: with its trailing dots and spaces removed, the part before
//   its first dot, less trailing spaces, is CON, PRN, AUX, NUL, CONIN$,
//   CONOUT$, COM0-COM9 or LPT0-LPT9 in any ASCII case, or COM or LPT followed
//   by a superscript 1, 2 or 3 (as the ANSI code page encodes them);
// - a step holding ':', which names a drive or an alternate data stream;
// - a step of only dots and spaces other than ".", which Windows shortens to
//   nothing or to "..".
// Newer Windows versions resolve some device names inside folders as ordinary
// names; these rules hold on every version.
bool is_reserved_step(std::string_view step);

}  // namespace platform
