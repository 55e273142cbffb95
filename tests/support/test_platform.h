#pragma once

// What the tests need of the system beyond the tool's own platform layer:
// running a program, links, attributes and permissions. One body per
// platform, as for the tool itself.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test_platform {

// The line end that text-mode standard output writes for '\n'.
extern const char* const kLineEnd;

// True where file names follow Windows' rules: device names, drives and
// streams lead out of a folder, trailing dots and spaces are dropped.
extern const bool kWindowsNames;

// True where the tests run as Linux's root, who is elevated already; false
// for any other user and on Windows.
extern const bool kRunsAsRoot;

// True where the tool takes entry names as bytes: on POSIX. On Windows an
// entry name that is not UTF-8 is read in the user's legacy code page
// (platform::entry_name_to_open).
bool takes_names_as_bytes();

// The legacy ANSI code page that the user's default locale reports, 0 where
// it reports none (and on POSIX). Tests written for one code page check that
// they run in it; what they expect comes from the code page they state.
unsigned reported_legacy_code_page();

// A narrow path as std::filesystem and the file streams take it, and back:
// on Windows in UTF-16 by the tool's own conversion, in the extended-length
// form where the system's ordinary rules would read the path as another (a
// step named like a device or ending in a dot or a space) or stop short of
// it (MAX_PATH); as bytes on POSIX.
std::filesystem::path file_path(const std::string& narrow);
std::string narrow_path(const std::filesystem::path& path);

// Every file and folder below `folder` (a full path ending in a separator),
// relative to it, '/'-separated, folders ending in '/'; links are listed,
// not followed. Names are taken literally at any depth.
std::vector<std::string> entries_below(const std::string& folder);

// True when the system lists `folder` (a full path ending in a separator).
bool can_list(const std::string& folder);

// Removes `folder` and all it holds, links without what they lead to, and
// read-only files too. False when something stayed.
bool remove_tree(const std::string& folder);

// Runs `action` with the process's standard output handle, as the system
// keeps it, replaced by a pipe, and yields the bytes written to the pipe
// meanwhile. For a few bytes: the pipe holds them until the action ends. On
// Windows the C runtime keeps the handle it started with, so what std::cout
// writes does not reach the pipe there.
std::string written_to_standard_output(const std::function<void()>& action);

// The tool's executable, built beside the test executable.
std::string tool_executable();

// The dynamic loader that the system starts `program` through (an ELF
// program's interpreter, ld-linux-x86-64.so.2 say); empty where there is
// none: a static program, Windows.
std::string dynamic_loader_of(const std::string& program);

// Copies a file, keeping it executable.
void copy_executable(const std::string& from, const std::string& to);

// Runs a program with arguments, its working folder `directory`, and collects
// its standard output byte for byte. Yields the exit status, or -1 when it
// could not be run or did not end by itself (POSIX ends a run after five
// minutes).
int run_program(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& directory, std::string& output);

// Runs a program with its working folder `directory`, standard input as
// this process has it, and no standard output or error at all: POSIX closes
// descriptors 1 and 2, Windows gives it no handles for them and no console.
// Yields the exit status as run_program does.
int run_program_without_output_streams(const std::string& program, const std::string& directory);

// True where the tool writes an output that is a device (a link to
// /dev/full or /dev/null that the user put there): on POSIX. Windows
// refuses it with "Failed to create output file.".
extern const bool kWritesToDevices;

// True where a folder's listing leaves out named pipes, devices and links
// that lead nowhere (POSIX). Under Wine they are listed as files; the tool
// then refuses to open them.
extern const bool kListsOnlyFoldersAndRegularFiles;

// True where run_program_with_memory_limit can hold a program to a limit.
extern const bool kCanLimitMemory;

// As run_program, with the program's address space limited to `bytes`.
int run_program_with_memory_limit(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::string& directory, std::string& output,
                                  std::size_t bytes);

// While it lives, this process may not write the file, as a user may not
// write a file that is not theirs. It is made read-only (its mode; on
// Windows its attribute), and natively as root, who writes any file
// whatever its mode, the process takes on the rights of an unprivileged
// user (nobody) until the object goes, so the folders up to the file must
// be open to that user. With `immutable`, natively as root, the file is
// made immutable instead (chattr +i), which binds root too. Check active(),
// and `why_not()` where it is not; `reason()` is the system's text that a
// refused open gives.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path, bool immutable = false);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  bool active() const { return active_; }
  const std::string& why_not() const { return why_not_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  bool immutable_ = false;
  bool active_ = false;
  bool dropped_root_ = false;
  std::string why_not_;
  std::string reason_;
};

// While it lives, this process may make no file in the folder, as a user
// may not in a folder that is not theirs: its write permission is taken
// away, and natively as root the process takes on the rights of nobody
// until the object goes (the folders up to it must be open to that user),
// so that the system answers that it does not run elevated. Check active(),
// and `why_not()` where it is not (Windows); `reason()` is the system's text
// for a refused creation.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const std::string& folder);
  ~UnwritableFolder();
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;
  bool active() const { return active_; }
  const std::string& why_not() const { return why_not_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string folder_;
  bool active_ = false;
  bool dropped_root_ = false;
  std::string why_not_;
  std::string reason_;
};

// The longest path, in characters and counting its terminator, that the
// system takes by name and in which it reports the executable's own path.
extern const std::size_t kPathLimit;

// How many files a test may create in one go and still end in seconds.
extern const std::size_t kManyFiles;

// Gives a folder the system attribute. False where the platform has none or
// the attribute did not stick.
bool set_system_attribute(const std::string& path);

// Makes `link` a link to the folder `target`; false where links cannot be
// made. Under Wine, links and pipes are made on the Linux side (see
// tests/wine/make-special-file.sh), and a target that starts with '/' is a
// Linux path there (/dev/full).
bool create_folder_link(const std::string& target, const std::string& link);

// Makes `link` a link to the file `target`; false where links cannot be made.
bool create_file_link(const std::string& target, const std::string& link);

// Makes `link` a second name of the file `target`; false where the file
// system has no hard links.
bool create_hard_link(const std::string& target, const std::string& link);

// Mounts a small file system of its own (a tmpfs) on the empty folder
// `folder`, or `source`, a file or folder, on the existing `path` (a bind
// mount); false, with the reason on standard error, where this process may
// not mount or the platform has no such mounts. Under Wine the mounts are
// made on the Linux side, as links are. What is mounted is unmounted with
// unmount() before its folder goes.
bool mount_scratch_file_system(const std::string& folder);
bool bind_mount(const std::string& source, const std::string& path);
void unmount(const std::string& path);
// The system's error for a write on a read-only disk: EROFS; on Windows,
// where Wine reports a read-only mount so, ERROR_WRITE_PROTECT.
extern const long kReadOnlyDiskError;

// Mounts again read-only the file system mounted on `folder` by
// mount_scratch_file_system, keeping what it holds; false, with the reason
// on standard error, where it cannot.
bool remount_read_only(const std::string& folder);

// Makes the folder `folder` holding empty files named by `names`, which are
// the system's own bytes (Linux's): false where names are not made in bytes
// (Windows). Under Wine they are made on the Linux side, and the folder is
// removed there too.
bool make_folder_of_byte_names(const std::string& folder, const std::vector<std::string>& names);

// Sets an environment variable of this process, which the processes that it
// starts inherit; an empty value removes it.
void set_environment(const std::string& name, const std::string& value);

// Interrupts this process as a Ctrl+C does (SIGINT; on Windows a console's
// Ctrl+C event, on a console of its own), and waits for the interruption to
// end it, where a process can (kInterruptsItself).
extern const bool kInterruptsItself;
void interrupt_this_process();

// The 8.3 short name that the disk gives the file at `path` besides its own
// (ANOT~GRD.ELI for another.ELIXIR); empty where it gives none (POSIX, an
// NTFS volume that makes no short names, a name that is short already).
std::string short_name_of(const std::string& path);

// Makes a named pipe; false where the platform has none.
bool make_pipe(const std::string& path);

// Makes a Unix socket that nothing listens on, as a server that has gone
// leaves it; false where the platform keeps none in a folder (Windows).
bool make_socket(const std::string& path);

// Removes the links and pipes that this process made below `folder`, where
// the system's own removal would not remove them as they are: under Wine,
// DeleteFileW on a link to a file deletes that file. A tree is removed with
// this first.
void remove_special_files_below(const std::string& folder);

// How many folders this process has opened for listing so far, where the
// tests can count them (kCountsFolderOpenings): on POSIX, calls of opendir;
// on Windows, folders that CreateFileW opened and enumerations that
// FindFirstFileExW began, through this executable's import table.
extern const bool kCountsFolderOpenings;
std::size_t folders_opened();

// How many times this process has opened the file (no folder) at `path` so
// far, by that path, as kCountsFolderOpenings counts folders: on POSIX,
// calls of open; on Windows, files that CreateFileW opened.
std::size_t times_file_opened(const std::string& path);

// Creates an empty file in which the space before bytes written far from its
// start takes no room on disk, where the file system allows it.
void create_sparse_file(const std::string& path);

// While it lives, the folder cannot be listed by this process. Check
// active(): some platforms, or users, cannot be denied.
class ListingDenied {
 public:
  explicit ListingDenied(const std::string& folder);
  ~ListingDenied();
  ListingDenied(const ListingDenied&) = delete;
  ListingDenied& operator=(const ListingDenied&) = delete;
  bool active() const { return active_; }

 private:
  std::string folder_;
  bool active_ = false;
  bool dropped_root_ = false;
};

// While it lives, no file or folder can be made in the folder, as in a
// folder the user may not write (Program Files): natively as root it is
// made immutable (chattr +i), as another user its write permission is
// taken away; under Wine it is made immutable on the Linux side. Check
// active(); `reason()` is the system's text that a refused creation in it
// gives, and `immutable()` tells that the tool sees the folder marked so
// (natively as root; Windows reports access denied).
class ProtectedFolder {
 public:
  explicit ProtectedFolder(const std::string& folder);
  ~ProtectedFolder();
  ProtectedFolder(const ProtectedFolder&) = delete;
  ProtectedFolder& operator=(const ProtectedFolder&) = delete;
  bool active() const { return active_; }
  bool immutable() const { return immutable_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string folder_;
  bool active_ = false;
  bool immutable_ = false;
  std::string reason_;
};

// While it lives, an existing file cannot be changed: natively as root it
// is made immutable (chattr +i), as another user its write permission is
// taken away; under Wine it is made immutable on the Linux side, which
// Windows reports as access denied. Check active(); `reason()` is the
// system's text that a refused open for writing gives, and `immutable()`
// tells that the file is marked so (natively as root).
class ProtectedFile {
 public:
  explicit ProtectedFile(const std::string& file);
  ~ProtectedFile();
  ProtectedFile(const ProtectedFile&) = delete;
  ProtectedFile& operator=(const ProtectedFile&) = delete;
  bool active() const { return active_; }
  bool immutable() const { return immutable_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  bool active_ = false;
  bool immutable_ = false;
  std::string reason_;
};

// While it lives, an existing file is held open by this process without
// sharing, as a running game holds its files on Windows; POSIX has no such
// open. Check active(); `reason()` is the system's text for the sharing
// violation.
class HeldFile {
 public:
  explicit HeldFile(const std::string& file);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool active() const { return active_; }
  const std::string& reason() const { return reason_; }

 private:
  std::intptr_t handle_ = -1;
  bool active_ = false;
  std::string reason_;
};

// A full disk for the files of one folder. Natively the file itself is made
// a link to /dev/full, which the tool writes as the device it is; under
// Wine, where the tool writes no device, a tmpfs of 64 KiB is mounted on the
// folder from the Linux side, and unmounted when the object goes. Check
// active(); `reason()` is the system's text for the full disk.
class FullDisk {
 public:
  // `folder` ends in a separator and is empty; `file` is a name in it.
  FullDisk(const std::string& folder, const std::string& file);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  bool active() const { return active_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string folder_;
  bool active_ = false;
  bool mounted_ = false;
  std::string reason_;
};

// While it lives, no file of this process may grow past `bytes`: a write
// beyond it fails with the system's "File too large" (natively,
// RLIMIT_FSIZE with SIGXFSZ ignored), a failed write that is no full disk.
// Check active(): Windows sets no such limit.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool active() const { return active_; }

 private:
  std::uint64_t previous_ = 0;
  bool active_ = false;
};

}  // namespace test_platform
