#pragma once

// The facts about this system's names: their style, the longest pieces its
// paths hold, the separator the tool writes, and how an archive entry's
// name made under a legacy code page is read.

#include "text/path_text.h"

#include <cstddef>
#include <string>

namespace platform {

// The rules that the names of this system's files follow (text/name_rules.h).
extern const PathStyle kPathStyle;

// The separator the tool appends after a directory name it builds. Both '/'
// and '\\' are accepted as separators when a path is split, on both builds.
extern const char kPathSeparator;

// Longest piece, in bytes, that splitting a path may yield: the system's own
// limits, so that no path it can hold is refused by the splitter.
struct PieceCapacities {
  std::size_t drive;
  std::size_t directory;
  std::size_t stem;
  std::size_t extension;
};
extern const PieceCapacities kPieceCapacities;

// An archive entry's name as the narrow file interface is to take it. On
// Windows a name that is not UTF-8 was written on a system with a legacy
// code page; it is read in the user's legacy ANSI code page and given in
// UTF-8, so that it names the file it named there. On POSIX the bytes are
// the name.
std::string entry_name_to_open(std::string entry_name);

// Whether two paths are spelt alike as this system's disks compare names:
// on Windows without regard to letter case (ordinal, as NTFS upper-cases
// them), so that "a.gz" is the path of "A.GZ"; on POSIX byte for byte.
bool same_path_spelling(const std::string& a, const std::string& b);

// Whether `alias` leads to the file at `path` by a name that the disk gives
// that file besides its own: a Windows 8.3 short name (ANOT~GRD.ELI for
// another.ELIXIR), whose long form is spelt as `path` is. Never on POSIX.
bool is_alias_of(const std::string& alias, const std::string& path);

}  // namespace platform
