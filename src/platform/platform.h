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

// What makes two paths name the same directory, links included.
struct DirectoryIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator<(const DirectoryIdentity& a, const DirectoryIdentity& b) {
    return std::tie(a.volume, a.index) < std::tie(b.volume, b.index);
  }
};
bool directory_identity(const std::string& path, DirectoryIdentity& identity);

// Attribute bits of an enumerated entry, with their Windows values.
constexpr std::uint32_t kAttributeSystem = 0x4;
constexpr std::uint32_t kAttributeDirectory = 0x10;

// One directory enumeration by pattern: a directory path followed by "*.*"
// (every entry) or by "*" and an extension (the names ending in it, compared
// without regard to ASCII case). At most one enumeration is open at a time;
// it is closed by reset(), by the next open() and by the destructor.
class FindCursor {
 public:
  FindCursor();
  ~FindCursor();
  FindCursor(const FindCursor&) = delete;
  FindCursor& operator=(const FindCursor&) = delete;

  // Resets, then makes the first-entry call. False when that call fails; the
  // cursor then holds no enumeration.
  bool open(const std::string& pattern);

  // Moves to the next entry, the first one included; false at the end.
  bool next();

  const char* name() const;
  std::uint32_t attributes() const;

  void reset();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
