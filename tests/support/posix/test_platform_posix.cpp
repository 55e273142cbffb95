/*
 * Carries out for the tests, on POSIX, what needs the system itself: running programs, making
 * links and mounts, and taking rights or space away. Child processes are forked, limited and
 * waited for here, and their exit code is handed back as an int. The guard classes change a mode,
 * a flag, a user or a limit in their constructor, record whether that took hold, and undo it in
 * their destructor, so a guard has to go before the tree it works on is removed. The executable's
 * own opendir and open stand in front of the C library's and keep counts shared by the whole
 * process, so calls made by the helpers here are counted too.
 */
#include "test_platform.h"

#include "driver/program_directory.h"
#include "paths/path_pieces.h"

#include <dirent.h>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <climits>
#include <csignal>
#include <cstdarg>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

namespace test_platform {

const char* const kLineEnd = "\n";

const bool kWindowsNames = false;
// Read once as the program starts. The guards below ask geteuid() afresh instead, since some of
// them change the effective user while they live.
const bool kRunsAsRoot = geteuid() == 0;

bool takes_names_as_bytes() { return true; }

unsigned reported_legacy_code_page() { return 0; }

std::filesystem::path file_path(const std::string& narrow) { return narrow; }

std::string narrow_path(const std::filesystem::path& path) { return path.string(); }

std::vector<std::string> entries_below(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> entries;
  const fs::path root = folder;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    // Lexical, as fs::relative would resolve a link to where it leads.
    std::string relative = entry.path().lexically_relative(root).string();
    // is_directory follows a link, so the second test keeps the slash for real folders. A link to
    // a folder is listed by its bare name and is not descended into.
    if (entry.is_directory() && !entry.is_symlink()) relative += '/';
    entries.push_back(relative);
  }
  return entries;
}

// The call goes through the opendir defined below, so each use adds one to folders_opened(), even
// when the folder cannot be listed.
bool can_list(const std::string& folder) {
  DIR* const listed = opendir(folder.c_str());
  if (listed == nullptr) return false;
  closedir(listed);
  return true;
}

// A folder that does not exist counts as removed: the walk ends at once and remove_all reports no
// error for it.
bool remove_tree(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Undo any permission a test took away, then remove everything. Links are
  // left alone: changing one would change its target.
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_symlink(error)) {
      // The iterator opens a folder only when it is incremented, so a subfolder of mode 0 gets its
      // rights back here just before the walk enters it.
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
  }
  fs::remove_all(folder, error);
  return !error;
}

// The pipe is read only after the action has returned, so what the action writes has to fit in the
// pipe's buffer.
std::string written_to_standard_output(const std::function<void()>& action) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw std::runtime_error("no pipe");
  // Sends text buffered earlier to the real standard output. The flush after the action does the
  // reverse: it pushes the action's text into the pipe before the descriptor is put back.
  std::fflush(stdout);
  const int standard_output = dup(STDOUT_FILENO);
  dup2(pipe_ends[1], STDOUT_FILENO);
  close(pipe_ends[1]);
  action();
  std::fflush(stdout);
  // Also closes the last write end of the pipe, without which the read loop below would wait for
  // more instead of seeing the end.
  dup2(standard_output, STDOUT_FILENO);
  close(standard_output);
  std::string written;
  char buffer[4096];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    written.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_ends[0]);
  return written;
}

std::string tool_executable() { return program_directory() + "elixir-unpack"; }

// Yields the path held in the PT_INTERP segment of a 64-bit ELF file. The result is empty for
// another kind of file, for one cut short, and for a program without such a segment, as a
// statically linked one.
std::string dynamic_loader_of(const std::string& program) {
  std::ifstream file(program, std::ios::binary);
  Elf64_Ehdr header{};
  if (!file.read(reinterpret_cast<char*>(&header), sizeof header) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) {
    return {};
  }
  for (unsigned k = 0; k < header.e_phnum; ++k) {
    Elf64_Phdr segment{};
    // The step between rows is taken from the header. With a table at offset 64 and rows of 56
    // bytes, row 2 is read at 64 + 2 * 56 = 176.
    file.seekg(static_cast<std::streamoff>(header.e_phoff + std::uint64_t{k} * header.e_phentsize));
    if (!file.read(reinterpret_cast<char*>(&segment), sizeof segment)) return {};
    if (segment.p_type != PT_INTERP) continue;
    std::string interpreter(segment.p_filesz, '\0');
    file.seekg(static_cast<std::streamoff>(segment.p_offset));
    if (!file.read(&interpreter[0], static_cast<std::streamsize>(interpreter.size()))) return {};
    // The segment's size includes the closing NUL: "/lib64/ld-linux-x86-64.so.2" has 27 characters
    // and takes 28 bytes. Cutting at the NUL keeps it out of the string.
    return interpreter.substr(0, interpreter.find('\0'));
  }
  return {};
}

void copy_executable(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  chmod(to.c_str(), 0755);
}

namespace {

constexpr unsigned kRunSeconds = 300;

int run_limited(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& directory, std::string& output, std::size_t memory_limit);

}  // namespace

const bool kWritesToDevices = true;

const long kReadOnlyDiskError = EROFS;
const bool kListsOnlyFoldersAndRegularFiles = true;

const bool kCanLimitMemory = true;

int run_program(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& directory, std::string& output) {
  // A limit of 0 stands for no limit at all.
  return run_limited(program, arguments, directory, output, 0);
}

// Yields the program's exit code, 126 where the folder cannot be entered, 127 where the program
// cannot be started, and -1 where it was ended by a signal, the alarm's among them.
int run_program_without_output_streams(const std::string& program, const std::string& directory) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    alarm(kRunSeconds);  // kept across exec: a run that hangs is ended
    // Closed rather than sent elsewhere, so the program's writes to descriptors 1 and 2 fail,
    // unless it opens something that takes those numbers.
    close(STDOUT_FILENO);
    close(STDERR_FILENO);
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execv(program.c_str(), argv);
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int run_program_with_memory_limit(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::string& directory, std::string& output,
                                  std::size_t bytes) {
  return run_limited(program, arguments, directory, output, bytes);
}

const std::size_t kPathLimit = PATH_MAX;

const std::size_t kManyFiles = 100000;

namespace {

// Captures standard output alone; standard error stays the caller's. Exit codes 125, 126 and 127
// come from the child's own steps before the program runs: the memory limit, the folder, the
// start.
int run_limited(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& directory, std::string& output, std::size_t memory_limit) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    dup2(pipe_ends[1], STDOUT_FILENO);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    // _exit leaves out the exit handlers and the stdio flush, which would otherwise run a second
    // time in this copy of the test process.
    if (chdir(directory.c_str()) != 0) _exit(126);
    alarm(kRunSeconds);  // kept across exec: a run that hangs is ended
    if (memory_limit != 0) {
      // Set in the child just before exec, so the test process keeps its own address space
      // unlimited.
      const rlimit limit{memory_limit, memory_limit};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
    }
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held this write end, the read loop would never see the end of the output.
  close(pipe_ends[1]);
  output.clear();
  char buffer[4096];
  // Reading comes before waitpid: a program that writes more than the pipe holds would otherwise
  // block while the parent waits for it to exit.
  for (;;) {
    const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_ends[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

bool set_system_attribute(const std::string&) { return false; }

bool create_folder_link(const std::string& target, const std::string& link) {
  return symlink(target.c_str(), link.c_str()) == 0;
}

bool create_file_link(const std::string& target, const std::string& link) {
  return symlink(target.c_str(), link.c_str()) == 0;
}

bool create_hard_link(const std::string& target, const std::string& link) {
  return ::link(target.c_str(), link.c_str()) == 0;
}

std::string short_name_of(const std::string&) { return {}; }

// An empty value removes the variable instead of setting it to an empty string.
void set_environment(const std::string& name, const std::string& value) {
  if (value.empty()) {
    unsetenv(name.c_str());
  } else {
    setenv(name.c_str(), value.c_str(), 1);
  }
}

const bool kInterruptsItself = true;

// Does not return: should a handler let raise come back, the loop keeps this thread waiting.
void interrupt_this_process() {
  raise(SIGINT);
  for (;;) pause();
}

bool make_pipe(const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }

bool make_socket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The closing NUL has to fit as well: with the 108 bytes Linux gives sun_path, a path of 107
  // bytes passes and one of 108 is refused.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket_descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
  if (socket_descriptor < 0) return false;
  const bool bound =
      bind(socket_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Closing the descriptor leaves the socket's file in place, and that file is what the caller
  // wants.
  close(socket_descriptor);
  return bound;
}

bool make_folder_of_byte_names(const std::string& folder, const std::vector<std::string>& names) {
  if (mkdir(folder.c_str(), 0755) != 0) return false;
  for (const std::string& name : names) {
    // O_EXCL makes a name fail where the file system takes it for one already made, so true means
    // one file for each name.
    const int made = ::open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (made < 0) return false;
    close(made);
  }
  return true;
}

namespace {

// Prints errno, so the mount call must be the last system call before this one, as it is when
// passed as the argument.
bool mounted(int result, const std::string& path) {
  if (result == 0) return true;
  std::fprintf(stderr, "mount on %s: %s\n", path.c_str(), std::strerror(errno));
  return false;
}

}  // namespace

bool mount_scratch_file_system(const std::string& folder) {
  return mounted(mount("elixir-test", folder.c_str(), "tmpfs", 0, "size=4m"), folder);
}

bool bind_mount(const std::string& source, const std::string& path) {
  return mounted(mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr), path);
}

bool remount_read_only(const std::string& folder) {
  return mounted(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), folder);
}

void unmount(const std::string& path) {
  // A mount still in use refuses the plain call; MNT_DETACH then takes it out of the tree at once
  // and lets it end when its last user is gone.
  if (umount2(path.c_str(), 0) != 0) umount2(path.c_str(), MNT_DETACH);
}

// Removing a tree removes its links, not what they lead to.
void remove_special_files_below(const std::string&) {}

namespace {

// Initialised at compile time, so it can count before any constructor has run, unlike a map.
std::atomic<std::size_t> opened_folders{0};

// Made at the first open, which may come before this file's statics are.
std::map<std::string, std::size_t>& opened_files() {
  static std::map<std::string, std::size_t> counts;
  return counts;
}
std::mutex& opened_files_lock() {
  static std::mutex lock;
  return lock;
}

// Counts by the path as it was spelled: "a/b" and "a/./b" are kept apart, and times_file_opened
// has to be asked with the opener's spelling.
void count_file_opening(const char* path) {
  const std::lock_guard<std::mutex> held(opened_files_lock());
  ++opened_files()[path];
}

}  // namespace

const bool kCountsFolderOpenings = true;

// The total is never reset, so a caller compares a reading before with one after.
std::size_t folders_opened() { return opened_folders; }

std::size_t times_file_opened(const std::string& path) {
  const std::lock_guard<std::mutex> held(opened_files_lock());
  const auto found = opened_files().find(path);
  return found == opened_files().end() ? 0 : found->second;
}

}  // namespace test_platform

// The test executable's own opendir comes before the C library's, so every
// folder the tool's code opens passes through here on its way to the system.
extern "C" DIR* opendir(const char* name) {
  using Opendir = DIR* (*)(const char*);
  // RTLD_NEXT looks past this executable to the next definition; a plain call by name would come
  // back here without end.
  static const Opendir system_opendir = reinterpret_cast<Opendir>(dlsym(RTLD_NEXT, "opendir"));
  ++test_platform::opened_folders;
  return system_opendir(name);
}

// The tool opens every file by open; a mode follows only where one is made.
extern "C" int open(const char* path, int flags, ...) {
  using Open = int (*)(const char*, int, ...);
  static const Open system_open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
  mode_t mode = 0;
  // O_TMPFILE includes the bit of O_DIRECTORY, so the whole mask is compared. A test for any
  // common bit would read a mode that a plain folder opening never passed.
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, mode_t);
    va_end(arguments);
  }
  const int descriptor = system_open(path, flags, mode);
  // Only openings that succeed are counted, and those with O_DIRECTORY are left out.
  if (descriptor >= 0 && (flags & O_DIRECTORY) == 0) test_platform::count_file_opening(path);
  return descriptor;
}

namespace test_platform {

// Every common POSIX file system leaves unwritten stretches unallocated.
void create_sparse_file(const std::string& path) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file >= 0) close(file);
}

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

// Root lists every folder whatever its mode, so as root the process takes
// on another user's rights until the object goes.
ListingDenied::ListingDenied(const std::string& folder) : folder_(folder) {
  if (chmod(folder_.c_str(), 0) != 0) return;
  // Only the effective user changes; the real one stays root, which is what lets the destructor
  // switch back.
  if (geteuid() == 0) dropped_root_ = seteuid(kNobody) == 0;
  // Found by trying, so the object is active only where listing really fails.
  active_ = !can_list(folder_);
}

ListingDenied::~ListingDenied() {
  // Root comes back first, as nobody may not change the mode of root's folder. Where it cannot,
  // the process ends rather than run later tests as the wrong user.
  if (dropped_root_ && seteuid(0) != 0) _exit(125);
  chmod(folder_.c_str(), 0755);
}

namespace {

// Sets or clears the immutable flag of a file or folder; false where the
// file system or the user cannot.
bool set_immutable(const std::string& path, bool immutable) {
  // Read-only, because an immutable file refuses to be opened for writing and a folder always
  // does. The opening is counted for this path like any other.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  int flags = 0;
  bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // The other flags are read first and written back unchanged.
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(descriptor);
  return done;
}

}  // namespace

// Mode bits do not stop root, so root gets the immutable flag and other users mode 0555. The two
// refuse with different errors, EPERM and EACCES, and reason_ keeps the text that fits.
ProtectedFolder::ProtectedFolder(const std::string& folder) : folder_(folder) {
  immutable_ = geteuid() == 0;
  if (immutable_) {
    active_ = set_immutable(folder_, true);
    reason_ = std::strerror(EPERM);
  } else {
    active_ = chmod(folder_.c_str(), 0555) == 0 && access(folder_.c_str(), W_OK) != 0;
    reason_ = std::strerror(EACCES);
  }
}

ProtectedFolder::~ProtectedFolder() {
  if (immutable_) {
    // While the flag is set not even root can remove what the folder holds, so the tree could not
    // be cleaned up.
    set_immutable(folder_, false);
  } else {
    chmod(folder_.c_str(), 0755);
  }
}

ProtectedFile::ProtectedFile(const std::string& file) : file_(file) {
  immutable_ = geteuid() == 0;
  if (immutable_) {
    active_ = set_immutable(file_, true);
    reason_ = std::strerror(EPERM);
  } else {
    active_ = chmod(file_.c_str(), 0444) == 0 &&
              faccessat(AT_FDCWD, file_.c_str(), W_OK, AT_EACCESS) != 0;
    reason_ = std::strerror(EACCES);
  }
}

ProtectedFile::~ProtectedFile() {
  if (immutable_) {
    set_immutable(file_, false);
  } else {
    chmod(file_.c_str(), 0644);
  }
}

HeldFile::HeldFile(const std::string&) {}
HeldFile::~HeldFile() = default;

namespace {

// As root, who writes anything whatever its mode, the process takes on the
// rights of nobody, its user and its group; false, with why not, where it
// cannot. A process that is no root is such a user already.
bool take_on_nobody_where_root(bool& dropped, std::string& why_not) {
  if (geteuid() != 0) return true;
  // The group goes first: once the effective user is nobody, the process may no longer change its
  // group.
  dropped = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
  if (dropped) return true;
  why_not =
      "no unprivileged user can be had: root writes anything, and this process "
      "cannot take on the rights of nobody (uid 65534)";
  // Reached with the group possibly changed and the user not. back_to_root does nothing when
  // dropped is false, so the group is put back here.
  if (getegid() != 0 && setegid(0) != 0) _exit(125);
  return false;
}

void back_to_root(bool dropped) {
  // The reverse order of taking the rights on: the user must be root again before the group can be
  // set.
  if (dropped && (seteuid(0) != 0 || setegid(0) != 0)) _exit(125);
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path, bool immutable)
    : path_(path), immutable_(immutable) {
  if (immutable_) {
    active_ = geteuid() == 0 && set_immutable(path_, true);
    if (!active_) why_not_ = "only root makes a file immutable, on a file system that has the flag";
    reason_ = std::strerror(EPERM);
    return;
  }
  reason_ = std::strerror(EACCES);
  // Done before the rights are dropped, since nobody could not change the mode of a file root
  // owns.
  if (chmod(path_.c_str(), 0444) != 0) return;
  if (!take_on_nobody_where_root(dropped_root_, why_not_)) return;
  // AT_EACCESS asks for the effective user. Plain access would ask for the real one, still root
  // after the drop, and report the file as writable.
  active_ = faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0;
  if (!active_) why_not_ = "this process may write the file whatever its mode";
}

ReadOnlyFile::~ReadOnlyFile() {
  // Must precede the lines below, which need root's rights to clear the flag or reset the mode.
  back_to_root(dropped_root_);
  if (immutable_) {
    if (active_) set_immutable(path_, false);
  } else {
    chmod(path_.c_str(), 0644);
  }
}

UnwritableFolder::UnwritableFolder(const std::string& folder)
    : folder_(folder), reason_(std::strerror(EACCES)) {
  if (chmod(folder_.c_str(), 0555) != 0) return;
  if (!take_on_nobody_where_root(dropped_root_, why_not_)) return;
  active_ = faccessat(AT_FDCWD, folder_.c_str(), W_OK, AT_EACCESS) != 0;
  if (!active_) why_not_ = "this process may write in the folder whatever its mode";
}

UnwritableFolder::~UnwritableFolder() {
  back_to_root(dropped_root_);
  chmod(folder_.c_str(), 0755);
}

FullDisk::FullDisk(const std::string& folder, const std::string& file)
    : folder_(folder), reason_(std::strerror(ENOSPC)) {
  // Every write to /dev/full fails with ENOSPC, so a file written through this link meets a full
  // disk. The names are joined as they are, so folder has to end in '/'.
  active_ = create_file_link("/dev/full", folder + file);
}

FullDisk::~FullDisk() = default;

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  struct rlimit limit {};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  previous_ = static_cast<std::uint64_t>(limit.rlim_cur);
  // By default this signal ends the process at the first write past the limit. Ignored, it lets
  // the write fail with EFBIG, which the code under test can then report.
  std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft limit
  // again without root's rights.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  struct rlimit limit {};
  if (active_ && getrlimit(RLIMIT_FSIZE, &limit) == 0) {
    limit.rlim_cur = static_cast<rlim_t>(previous_);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  std::signal(SIGXFSZ, SIG_DFL);
}

}  // namespace test_platform
