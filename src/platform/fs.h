#pragma once

// Files and folders. Paths and names are narrow strings on both sides of
// this interface: on POSIX the system's own bytes; on Windows WTF-8
// (text/wtf8.h), which the Windows bodies turn into the system's UTF-16, in
// the extended-length form (text/extended_path.h), for every call that
// takes a path.

#include "common/remedy.h"
#include "platform/system_error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

// The most one read asks the system for: some systems refuse a single read
// of 2 GiB or more (their counts are 32-bit), so File::read takes at most
// this much at once.
constexpr std::uint64_t kLargestReadPiece = std::uint64_t{1} << 30;

// Creates one folder with default security. False when it was not created,
// which includes a folder that already exists; `error` then holds why.
bool create_folder(const std::string& path, SystemError& error);

// What makes two paths name the same file or folder, links included: the
// volume and a file id of up to 128 bits. An id of 0 is unknown, as is an
// identity the system does not give: some file systems keep no ids. Two
// identities are equal only where both are known.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t id_high = 0;
  std::uint64_t id_low = 0;
  bool known() const { return id_high != 0 || id_low != 0; }
  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.known() && b.known() &&
           std::tie(a.volume, a.id_high, a.id_low) == std::tie(b.volume, b.id_high, b.id_low);
  }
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
  // Set by the caller and kept by clear(): a second extension, or none,
  // whose files the same reading lists in `ahead_files`, in the order the
  // system lists them.
  std::string ahead_extension;
  std::vector<std::string> ahead_files;
  // Why the folder could not be listed, where list_folder yields false.
  SystemError error;

  // Keeps the name of an entry that is no folder: in `files` where it ends
  // in `extension`, in `ahead_files` where it ends in the ahead extension.
  void add_file(std::string name, const std::string& extension);

  // Empties the listing for the next folder, keeping the vectors' room.
  void clear() {
    identity = FileIdentity{};
    subfolders.clear();
    files.clear();
    ahead_files.clear();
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
bool list_folder(const std::string& folder, const std::string& extension, FolderListing& listing);

// What an open file is, as the system reports it of the open handle, or
// what stands at a path (kind_at). A socket is POSIX's: one in a folder is
// never opened, only told by what stands at its path.
enum class FileKind { regular, pipe, socket, device, folder, other };

// What stands at `path`, links followed on POSIX; nothing where nothing
// does or the system cannot tell. On Windows only a folder (or a link to
// one, which is read as the link itself) is told from a file: what else a
// file is shows only once it is open.
std::optional<FileKind> kind_at(const std::string& path);

// Why the system refused to create or write a file at `path`, as the remedy
// that fits it, told from its error together with what stands there
// (`there`, as kind_at gave it, asked once by the caller) and, on POSIX, the
// name and the file system the folder lies on: a file system that holds
// every name (ext4, XFS, Btrfs, tmpfs) refuses a new name with EPERM only
// for an immutable folder, any other (FAT, exFAT, NTFS and whatever runs
// through FUSE) for a name it cannot hold, or for an immutable folder where
// the name is one that every file system holds (some_file_system_refuses).
// Remedy::none where the system's words say all there is; never move_aside
// or repair, which are the tool's own.
Remedy write_refusal_of(const std::string& path, SystemError error, std::optional<FileKind> there);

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
  // that open_output() created (created()) is a regular file and can be no
  // other file, so its identity is not asked for: it is unknown.
  FileKind kind() const { return kind_; }
  FileIdentity identity() const { return identity_; }
  bool created() const { return created_; }

  // Empties the file and puts the position at its start.
  bool truncate();

  // Reads at most `count` bytes at the position, in one call of the system
  // of at most kLargestReadPiece bytes. The number read, 0 at the end;
  // nothing on a failure.
  std::optional<std::size_t> read(char* buffer, std::size_t count);
  // Writes all `count` bytes at the position, in as many calls as it takes.
  bool write(const char* bytes, std::size_t count);
  // Copies at most `count` bytes of `source`, from `position` on, to this
  // file's position inside the system, without passing them through the
  // process: a shared extent where the file system can (Btrfs, XFS), else
  // the system's own copy. The position moves past them as a write moves it;
  // `source`'s own position is left as it was. The number copied, fewer than
  // `count` (0 too) where the copy stopped short or failed: the caller's own
  // reads and writes then do the rest, and meet a failure themselves, which
  // this copy keeps in no error(). Nothing where the system copies nothing
  // of this kind, now or later: the files lie on two file systems it does
  // not copy between, are of a kind it does not copy (a device), or the
  // system has no such copy at all (Windows, a POSIX system other than
  // Linux, Linux before 4.5).
  std::optional<std::size_t> copy_range_from(const File& source, std::uint64_t position,
                                             std::size_t count);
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
