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
std::string entry_name_to_open(std::string entry_name) {
  if (is_valid_utf8(entry_name)) return entry_name;
  return narrow_name(wide_from_code_page(entry_name, legacy_ansi_code_page()));
}

// A path that is no WTF-8 has no wide form to compare: its bytes are.
bool same_path_spelling(const std::string& a, const std::string& b) {
  const std::wstring wide_a = extended_wide_path(a);
  const std::wstring wide_b = extended_wide_path(b);
  if (wide_a.empty() || wide_b.empty()) return a == b;
  return CompareStringOrdinal(wide_a.c_str(), -1, wide_b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

namespace {

// The path with its last name as the disk spells the file's own name, which
// a search by a short name finds too; empty where the search finds nothing.
// GetLongPathNameW would do it for a path of at most MAX_PATH units only:
// Wine gives a path of the extended-length form back as it is.
std::string with_own_name(const std::string& path) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW(extended_wide_path(path).c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return {};
  FindClose(search);
  return path.substr(0, path.find_last_of("\\/") + 1) + narrow_name(found.cFileName);
}

}  // namespace

bool is_alias_of(const std::string& alias, const std::string& path) {
  if (same_path_spelling(alias, path)) return false;
  const std::string own = with_own_name(alias);
  return !own.empty() && !same_path_spelling(own, alias) && same_path_spelling(own, path);
}

}  // namespace platform
