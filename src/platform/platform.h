#pragma once

// The one interface behind which the Windows and the POSIX builds differ.
// Everything outside src/platform compiles unchanged on both; the bodies live
// in posix/ and windows/, and the build picks one of the two.

#include "common/path_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform {

// The separator the tool appends after a directory name it builds. Both '/'
// and '\\' are accepted as separators when a path is split, on both builds.
extern const char kPathSeparator;

// Longest piece, in characters, that splitting a path may yield.
struct PieceCapacities {
  std::size_t drive;
  std::size_t directory;
  std::size_t name;
  std::size_t extension;
};
extern const PieceCapacities kPieceCapacities;

// True when the byte opens a double-byte character in the process's narrow
// code page; such a byte and the one after it are never a separator or a dot.
bool is_lead_byte(unsigned char byte);

// An archive entry's name as the narrow file interface is to take it. On
// Windows under the UTF-8 code page, a name that is not UTF-8 was written on
// a system with a legacy code page; it is read in the user's legacy ANSI
// code page and given in UTF-8, so that it names the file it named there.
// Everywhere else the bytes are the name.
std::string system_name_of(const std::string& entry_name);

// Writes one line to standard output when that is a console, as UTF-16
// text, so that it shows right whatever the console's code page. False when
// it is no console (a pipe, a file), on POSIX, or when the console refused
// the line; the bytes are then the caller's to write.
bool write_console_line(std::string_view line);

// At the end of a run, when the console is the tool's own window (a
// double-click made it, and standard input and output are both that
// console), writes an empty line and the prompt to it and waits for a key
// press, so that the user can read the run before the window closes. Does
// nothing anywhere else: another process shares the console (cmd,
// PowerShell, a terminal), or a standard handle is redirected; on POSIX.
// A console that goes away meanwhile ends the process with status 0.
void wait_for_key_on_own_console();

// Full path of the running executable; empty when the system cannot give it
// whole.
std::string executable_path();

// Creates one folder with default security. False when it was not created,
// which includes a folder that already exists.
bool create_directory(const std::string& path);

// The rules that the names of this system's files follow (paths/name_rules.h).
extern const PathStyle kPathStyle;

// Narrow text in UTF-8, the form the name rules read: on Windows, where the
// process's code page is not UTF-8 (before Windows 10 1903), converted from
// that code page; as it is everywhere else.
std::string as_utf8(const std::string& narrow);

// Where a file or folder called `name` inside `folder` (which ends in a
// separator) is opened, for a name that the name rules admit. False,
// leaving `path` alone, where the system's own resolution takes it to no
// place strictly inside the folder. POSIX takes a backslash as a separator.
bool resolve_entry_path(const std::string& folder, const std::string& name, std::string& path);

// False where `path` holds a named pipe or a socket: opening one to write
// would wait for a reader, or fail. True for anything else, a path that does
// not exist included.
bool can_hold_output(const std::string& path);

// What makes two paths name the same folder, links included: the volume and
// a file id of up to 128 bits. An id of 0 is unknown, as is an identity the
// system does not give: some file systems keep no ids.
struct DirectoryIdentity {
  std::uint64_t volume = 0;
  std::uint64_t id_high = 0;
  std::uint64_t id_low = 0;
  bool known() const { return id_high != 0 || id_low != 0; }
  friend bool operator<(const DirectoryIdentity& a, const DirectoryIdentity& b) {
    return std::tie(a.volume, a.id_high, a.id_low) < std::tie(b.volume, b.id_high, b.id_low);
  }
};

// A folder that the listing of its parent reports, to be walked.
struct Subfolder {
  std::string name;
  bool through_link = false;  // reached through a symbolic link or another reparse point
};

// One folder as a search for the files of one extension sees it.
struct FolderListing {
  DirectoryIdentity identity;  // unknown where the system gives none
  // The folders other than "." and ".." that lack the system attribute, in
  // the order the system lists them.
  std::vector<Subfolder> subfolders;
  // The names of the entries that are no folder and that the extension
  // admits, in the order the system lists them.
  std::vector<std::string> files;

  // Empties the listing for the next folder, keeping the vectors' room.
  void clear() {
    identity = DirectoryIdentity{};
    subfolders.clear();
    files.clear();
  }
};

// Lists a folder, by a path that ends in a separator, for a search for the
// files with `extension` (with its leading dot). False when it cannot be
// listed. Each call asks the system anew, so each search sees the tree as
// it is then.
//
// Windows lists the folder twice: "*.*" gives its subfolders, and "*"
// followed by the extension, a pattern its file system matches, short names
// included, gives the files. POSIX reads the folder once and keeps the
// names of the files that end in the extension, compared without regard to
// ASCII case. POSIX lists only folders and regular files, links followed:
// pipes, devices, sockets and links that lead nowhere are not listed.
bool list_folder(const std::string& directory, const std::string& extension,
                 FolderListing& listing);

}  // namespace platform
