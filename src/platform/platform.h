#pragma once

// The one interface behind which the Windows and the POSIX builds differ.
// Everything outside src/platform compiles unchanged on both; the bodies live
// in posix/ and windows/, and the build picks one of the two.
//
// Paths and names are narrow strings on both sides of it: on POSIX the
// system's own bytes; on Windows WTF-8 (platform/wtf8.h), which the Windows
// body turns into the system's UTF-16, in the extended-length form
// (platform/extended_path.h), for every call that takes a path.

#include "text/path_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform {

// What the system said when one of its calls failed: errno on POSIX,
// GetLastError() on Windows, taken at the failing call before anything else
// can change it. 0 where no call failed.
struct SystemError {
  long code = 0;
  // The calling thread's code as the system holds it now.
  static SystemError last();
  bool failed() const { return code != 0; }
  // Its name exists already: a folder that is there, or a file in the way.
  bool means_exists() const;
  // Access was refused: the folder or file is protected, or read-only.
  bool means_denied() const;
  // The disk or the user's quota is full.
  bool means_full() const;
};

// The system's own words for the error: strerror's text on POSIX; on
// Windows FormatMessageW's, in the user's language, followed by
// "(Windows error N)".
std::string text_of(SystemError error);

// The separator the tool appends after a directory name it builds. Both '/'
// and '\\' are accepted as separators when a path is split, on both builds.
extern const char kPathSeparator;

// Longest piece, in bytes, that splitting a path may yield: the system's own
// limits, so that no path it can hold is refused by the splitter.
struct PieceCapacities {
  std::size_t drive;
  std::size_t directory;
  std::size_t name;
  std::size_t extension;
};
extern const PieceCapacities kPieceCapacities;

// An archive entry's name as the narrow file interface is to take it. On
// Windows a name that is not UTF-8 was written on a system with a legacy
// code page; it is read in the user's legacy ANSI code page and given in
// UTF-8, so that it names the file it named there. On POSIX the bytes are
// the name.
std::string system_name_of(const std::string& entry_name);

// A line's text as it is shown, on a console and in redirected output. On
// Windows it is UTF-8: a name's WTF-8 may hold a lone surrogate, which no
// UTF-8 spells, and it shows as U+FFFD (the name handed to the system keeps
// it). On POSIX the bytes as they are, a name's own.
std::string shown_text(std::string_view line);

// The two streams the tool writes to.
enum class StandardStream { output, error };

// Writes one line to the stream when that is a console, as UTF-16 text, so
// that it shows right whatever the console's code page. False when it is no
// console (a pipe, a file), on POSIX, or when the console refused the line;
// the bytes are then the caller's to write.
bool write_console_line(std::string_view line, StandardStream stream = StandardStream::output);

// Writes text without a line end to standard error where that is a console,
// as write_console_line does; false where the bytes are the caller's.
bool write_console_text(std::string_view text);

// Whether a person watches the run: standard error is an interactive console
// (Windows) or a terminal (POSIX), and standard output is no pipe, so that a
// run whose lines go to a pager or a script gets nothing drawn between them.
bool person_watches();

// At the end of a run, when the console is the tool's own window (a
// double-click made it, and standard input and output are both that
// console), writes an empty line and the prompt to it and waits for a key
// press, so that the user can read the run before the window closes. Does
// nothing anywhere else: another process shares the console (cmd,
// PowerShell, a terminal), or a standard handle is redirected; on POSIX.
// A console that goes away meanwhile ends the process with status 0.
void wait_for_key_on_own_console();

// Full path of the running executable, without an extended-length prefix;
// empty when the system cannot give it whole. `started_as` is the name the
// program was started by (argv[0]), which names nothing by itself: on POSIX,
// where it holds a '/' and names the running executable (a link to it, say,
// that the user put in a game folder) from outside /proc, it tells which of
// the executable's names was started, and the path is that name's, in its
// folder's canonical form. Otherwise, and on Windows, the system's own path
// of the executable: on POSIX the file that holds the running code, which
// is the tool's own also when the dynamic loader started it.
std::string executable_path(const std::string& started_as);

// Creates one folder with default security. False when it was not created,
// which includes a folder that already exists; `error` then holds why.
bool create_directory(const std::string& path, SystemError& error);

// The rules that the names of this system's files follow (paths/name_rules.h).
extern const PathStyle kPathStyle;

// What makes two paths name the same file or folder, links included: the
// volume and a file id of up to 128 bits. An id of 0 is unknown, as is an
// identity the system does not give: some file systems keep no ids.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t id_high = 0;
  std::uint64_t id_low = 0;
  bool known() const { return id_high != 0 || id_low != 0; }
  friend bool operator<(const FileIdentity& a, const FileIdentity& b) {
    return std::tie(a.volume, a.id_high, a.id_low) < std::tie(b.volume, b.id_high, b.id_low);
  }
};

// A folder that the listing of its parent reports, to be walked.
struct Subfolder {
  std::string name;
  bool through_link = false;  // reached through a symbolic link or another reparse point
  // Its file id, where the parent's listing gives it (Windows); 0, unknown,
  // for a folder reached through a link, whose target has an id of its own.
  // A folder that is no link lies on its parent's volume, so with the
  // parent's volume this is its identity.
  std::uint64_t id_high = 0;
  std::uint64_t id_low = 0;
};

// One folder as a search for the files of one extension sees it.
struct FolderListing {
  // Set by the caller and kept by clear(): whether the folder's own identity
  // is asked of the system where that costs a call of its own (Windows),
  // which the walk needs only where no parent's listing gave it.
  bool wants_identity = true;
  // The folder's own identity: unknown where it was not wanted and would
  // have cost a call, and where the system gives none.
  FileIdentity identity;
  // The folders other than "." and ".." that lack the system attribute, in
  // the order the system lists them.
  std::vector<Subfolder> subfolders;
  // The names of the entries that are no folder and that end in the
  // extension, compared without regard to ASCII case, in the order the
  // system lists them.
  std::vector<std::string> files;
  // Why the folder could not be listed, where list_folder yields false.
  SystemError error;

  // Empties the listing for the next folder, keeping the vectors' room.
  void clear() {
    identity = FileIdentity{};
    subfolders.clear();
    files.clear();
    error = SystemError{};
  }
};

// Lists a folder, by a path that ends in a separator, for a search for the
// files with `extension` (with its leading dot). False when it cannot be
// listed. Each call asks the system anew, so each search sees the tree as
// it is then. The folder is read once: on Windows one enumeration of a
// handle to it, which gives each entry's attributes and id; on POSIX one
// reading, in which the folder's own identity costs nothing more. POSIX
// lists only folders and regular files, links followed: pipes, devices,
// sockets and links that lead nowhere are not listed.
bool list_folder(const std::string& directory, const std::string& extension,
                 FolderListing& listing);

// What an open file is, as the system reports it of the open handle.
enum class FileKind { regular, pipe, device, other };

// One open file, by the system's own descriptor or handle, closed when the
// object goes. Paths are the tool's narrow strings, as everywhere.
class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // An existing file, to read. Check is_open(), then kind(): the open
  // waits for nothing, so a named pipe opens too.
  static File open_input(const std::string& path);
  // A file to write, created where it is missing and left as it is where it
  // exists: nothing is emptied until truncate(). Check is_open(), then
  // kind(): the open waits for nothing (a named pipe without a reader is
  // refused, or opens as a pipe).
  static File open_output(const std::string& path);

  bool is_open() const { return handle_ != kNone; }

  // Why the last call that failed did: the open, a read, a write, a seek,
  // the emptying or the close.
  SystemError error() const { return error_; }

  // What the open file is, and which: taken once, when it is opened. A file
  // that open_output() created (created(), which Windows tells) is a regular
  // file and can be no other file, so its identity is not asked for: it is
  // unknown.
  FileKind kind() const { return kind_; }
  FileIdentity identity() const { return identity_; }
  bool created() const { return created_; }

  // Empties the file and puts the position at its start.
  bool truncate();

  // Reads at most `count` bytes at the position, in one call of the system
  // of at most kLargestReadPiece bytes (common/input_stream.h). The number read, 0 at the end;
  // nothing on a failure.
  std::optional<std::size_t> read(char* buffer, std::size_t count);
  // Writes all `count` bytes at the position, in as many calls as it takes.
  bool write(const char* bytes, std::size_t count);
  // Moves the position; a position past the end is accepted.
  bool seek(std::uint64_t position);
  // The file's length; nothing where the system cannot tell.
  std::optional<std::uint64_t> length() const;

  // Closes the file. False when the system reports that bytes written
  // before did not reach it.
  bool close();

 private:
  using Handle = std::intptr_t;  // a descriptor, or a HANDLE's bits
  static constexpr Handle kNone = -1;
  // Takes the handle's kind and identity; an invalid handle gives a file
  // that is not open.
  static File opened(Handle handle);

  Handle handle_ = kNone;
  FileKind kind_ = FileKind::other;
  FileIdentity identity_;
  SystemError error_;
  bool created_ = false;
};

// Whether an output of this kind is written: a regular file on both
// builds; a device only on POSIX, where one that the user linked into the
// tree (/dev/null, say) is the user's choice. A pipe or a socket never:
// the data would go to whatever reads it.
bool takes_output(FileKind kind);

}  // namespace platform
