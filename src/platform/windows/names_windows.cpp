// The tool's names are UTF-8 (WTF-8) on every version of Windows, whatever
// the process's ANSI code page: an archive entry's name that is not UTF-8
// was written on a system with a legacy code page.

#include "platform/names.h"

#include "platform/windows/wide_conversion.h"
#include "text/utf8.h"

#include <windows.h>

namespace platform {

const char kPathSeparator = '\\';
const PathStyle kPathStyle = PathStyle::windows;

// The system's own limits, in the tool's narrow form, where a UTF-16 unit
// takes at most three bytes: a path of 32,767 units, a name of 255.
const PieceCapacities kPieceCapacities = {2, 3 * 32767, 3 * 255, 3 * 255};

namespace {

// The user's legacy code page. A locale without one (a Unicode-only locale)
// gets 1252, which still gives every byte a character of its own, so that
// distinct names stay distinct.
UINT legacy_ansi_code_page() {
  const unsigned code_page = user_legacy_code_page();
  return code_page != CP_ACP && code_page != CP_UTF8 ? code_page : 1252;
}

}  // namespace

// Bytes the legacy code page has no character for become its replacement
// characters; the caller checks the converted name, which is what the
// system will open.
std::string entry_name_to_open(const std::string& entry_name) {
  if (is_valid_utf8(entry_name)) return entry_name;
  return narrow_name(wide_from_code_page(entry_name, legacy_ansi_code_page()));
}

}  // namespace platform
