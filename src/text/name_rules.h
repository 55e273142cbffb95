#pragma once

#include "text/path_text.h"

#include <string>
#include <string_view>

// The rules by which a name that the tool did not choose (an archive's stem,
// an archive entry's name) may name a file or folder inside a folder. The
// rules read the name as text, in UTF-8, and never ask the system.
//
// Every style:
// - steps are bounded by either separator or the name's ends;
// - a ".." step anywhere refuses the name ("a..b" is an ordinary step);
// - a name whose last step is empty or "." ("", ".", "new/", "a/.") names a
//   folder, the folder itself or one inside it, and no file: refused.
//
// The Windows style also refuses a name with a step that Windows gives a
// meaning of its own, whatever its folder, on any of its versions:
// - a device name: with its trailing dots and spaces removed, the part
//   before its first dot, less trailing spaces, is CON, PRN, AUX, NUL,
//   CONIN$, CONOUT$, COM0-COM9 or LPT0-LPT9 in any ASCII case, or COM or LPT
//   followed by a superscript 1, 2 or 3 (U+00B9, U+00B2, U+00B3);
// - a step holding a character that Windows allows in no file name on any
//   disk: one of : * ? " < > | (':' names a drive or an alternate data
//   stream) or a control character, U+0001 to U+001F;
// - a step of only dots and spaces other than ".", which Windows shortens to
//   nothing or to "..".
bool names_place_below(std::string_view name, PathStyle style);

// Which of the rules above refuses the name, where one does: the first
// step that breaks one decides.
enum class NameFault { none, climbs_out, windows_device, windows_reserved, names_nothing };
NameFault fault_of_name(std::string_view name, PathStyle style);

// The steps of an admitted name as the tool makes them inside a folder,
// joined by the style's separator. In the Windows style, where every path is
// taken literally, empty and "." steps are left out and each step loses its
// trailing dots and spaces, as Windows' own rules for such names would drop
// them: "x." gives "x", so the tool never makes a name that Explorer cannot
// delete. In the POSIX style only the separators change.
std::string made_name(std::string_view name, PathStyle style);
// The same, appended to `made`.
void append_made_name(std::string_view name, PathStyle style, std::string& made);

// Whether some file system refuses `name`, one name within a folder, as it
// stands: FAT refuses one that holds a character of " * / : < > ? \ | or a
// control character, or that ends in a dot or a blank, and Windows' own
// file systems a device name. A name without any of these, every file
// system the tool may meet holds, so a refusal of it is no refusal of the
// name.
bool some_file_system_refuses(std::string_view name);
