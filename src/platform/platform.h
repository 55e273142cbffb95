#pragma once

// The one interface behind which the Windows and the POSIX builds differ.
// Everything outside src/platform compiles unchanged on both; the bodies live
// in posix/ and windows/, and the build picks one of the two.

#include <cstddef>
#include <cstdint>
#include <memory>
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
// text, so that it shows right whatever the console's code page. False,
// writing nothing, when it is no console (a pipe, a file) or on POSIX; the
// bytes are then the caller's to write.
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

// Where a file or folder called `name` inside `folder` (which ends in a
// separator) is opened, for a name whose steps lead below the folder (see
// descends_below_folder). False, leaving `path` alone, where the system would
// take it elsewhere or give it a meaning of its own: on Windows a device name
// such as CON or NUL.txt in any step, a ':', a step of dots and spaces, or a
// name that resolves to no place strictly inside the folder.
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

// The folder listings of one search for the files with one extension. The
// walk opens each folder, takes its identity and reads its subfolders; the
// candidate test and the collection then ask, for a folder the walk has
// read, which entries the extension admits.
//
// Windows asks the system again for those, with "*" followed by the
// extension, a pattern its file system matches, short names included. POSIX
// lists each folder once: its one reading keeps the names of the files that
// end in the extension, compared without regard to ASCII case, and answers
// from them. POSIX lists only folders and regular files, links followed:
// pipes, devices, sockets and links that lead nowhere are not listed.
//
// Nothing outlives the object, so each search sees the tree as it is then.
class FolderListings {
 public:
  explicit FolderListings(const std::string& extension);
  virtual ~FolderListings();
  FolderListings(const FolderListings&) = delete;
  FolderListings& operator=(const FolderListings&) = delete;

  const std::string& extension() const;

  // Opens a folder for the walk, by a path that ends in a separator. False
  // when it cannot be listed. One folder is open at a time: read(), the next
  // open() and the destructor close it.
  bool open(const std::string& directory);

  // The open folder's identity, unknown where the system gives none.
  // Virtual so that a test can stand in for a file system's ids.
  virtual DirectoryIdentity identity();

  // Reads the open folder to its end and closes it. Appends its subfolders
  // in the order the system lists them: the folders other than "." and ".."
  // that lack the system attribute.
  void read(std::vector<Subfolder>& subfolders);

  // Whether the extension admits an entry that is no folder in a folder
  // that read() has read.
  bool admits_file(const std::string& directory);

  // Appends the names of those entries, in the order the system lists them.
  void admitted_files(const std::string& directory, std::vector<std::string>& names);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
