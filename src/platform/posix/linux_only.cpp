// Linux's own calls: statfs's file system types, /proc/self, the inode
// flags and copy_file_range.

#include "platform/posix/linux_only.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

// Where a link leads, exactly as the system gives it; empty where it gives
// none, or more than a path can hold.
std::string link_target(const std::string& link) {
  char buffer[PATH_MAX];
  const ssize_t length = readlink(link.c_str(), buffer, sizeof buffer);
  // A result that fills the buffer may have been cut.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

// Hexadecimal digits of `value`, lower case, without leading zeros.
std::string hex_of(std::uintptr_t value) {
  char digits[2 * sizeof value];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value, 16);
  return std::string(digits, written.ptr);
}

// The mapping that holds an address, as /proc/self/maps gives it.
struct Mapping {
  std::string range;  // its name in /proc/self/map_files: "55d0c8a3e000-55d0c8a61000"
  unsigned long long inode = 0;
};

// The mapping that holds `address`; an empty range where none does. The
// range is read from /proc/self/maps, which pads it with zeros
// ("00401000-..."), where the name has none. Each mapping is one line there:
// a newline in a mapped file's path is written as "\012".
Mapping mapping_holding(std::uintptr_t address) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const std::size_t range_end = line.find(' ');
    if (range_end == std::string::npos) continue;
    const char* const first = line.data();
    const char* const last = first + range_end;
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    const std::from_chars_result start_read = std::from_chars(first, last, start, 16);
    if (start_read.ec != std::errc() || start_read.ptr == last || *start_read.ptr != '-') continue;
    const std::from_chars_result end_read = std::from_chars(start_read.ptr + 1, last, end, 16);
    if (end_read.ec != std::errc() || end_read.ptr != last) continue;
    if (address < start || end <= address) continue;
    // "range perms offset device inode path": the inode is the fifth field.
    std::istringstream fields(line.substr(range_end));
    std::string perms, offset, device;
    Mapping mapping{hex_of(start) + '-' + hex_of(end)};
    fields >> perms >> offset >> device >> mapping.inode;
    return mapping;
  }
  return {};
}

// A path as the system names a mapped file that no path leads to: one
// removed since ("/x/elixir-unpack (deleted)"), or a file in memory that
// never had a path ("/memfd:NAME (deleted)", NAME any text, '/' too).
bool names_no_path(const std::string& path) {
  constexpr std::string_view kDeleted = " (deleted)";
  constexpr std::string_view kMemory = "/memfd:";
  return path.empty() || path[0] != '/' || path.compare(0, kMemory.size(), kMemory) == 0 ||
         (path.size() >= kDeleted.size() &&
          path.compare(path.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0);
}

// The link's text, where it names by its path the file that the link leads
// to: the path's stat gives the file that the link's own stat gives. The
// text alone is no proof: a program started from memory, or from a
// descriptor carried into a chroot, is named by a text that leads nowhere,
// or to another file of the same path.
std::string path_that_leads_to(const std::string& link, const struct stat& file) {
  const std::string path = link_target(link);
  struct stat named {};
  if (names_no_path(path) || stat(path.c_str(), &named) != 0) return {};
  if (named.st_ino != file.st_ino || named.st_dev != file.st_dev) return {};
  return path;
}

// The folder that `path` lies in, with its closing separator.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// Not in every kernel's linux/magic.h.
constexpr unsigned long kZfsMagic = 0x2FC12FC1;
constexpr unsigned long kBcachefsMagic = 0xCA451A4E;

}  // namespace

// File systems that hold every name but one with a '/' or a NUL, which no
// name the tool opens holds: on them a refusal of a new name is no
// refusal of the name.
bool holds_every_name(const std::string& path) {
  struct statfs info {};
  if (statfs(folder_of(path).c_str(), &info) != 0) return true;
  switch (static_cast<unsigned long>(info.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case kZfsMagic:
    case kBcachefsMagic:
      return true;
    default:
      return false;
  }
}

// The flags are read through a descriptor of the folder itself, which a
// folder that this user may not write still gives.
bool folder_is_immutable(const std::string& path) {
  const int folder = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  int flags = 0;
  const bool read = ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(folder);
  return read && (flags & FS_IMMUTABLE_FL) != 0;
}

// A folder of /proc holds a process's own links, never a game: a program
// started as /proc/self/exe names no folder of the user's, and the folder
// /proc/PID/ leads on to the whole system (/proc/PID/root).
bool is_process_folder(const std::string& folder) {
  struct statfs file_system {};
  return statfs(folder.c_str(), &file_system) == 0 && file_system.f_type == PROC_SUPER_MAGIC;
}

// The file that holds the tool's code, by its path as the system keeps it;
// empty where no path leads to that file. It is the tool's own however it
// was started: /proc/self/exe names the dynamic loader when the loader
// started it (ld-linux-x86-64.so.2 ./elixir-unpack, as on a noexec mount).
// The mapping's link in /proc/self/map_files leads to the mapped file
// itself, so its stat gives that file on the numbering a path's stat uses:
// /proc/self/maps gives a btrfs subvolume's device another number. Where
// the links cannot be read (kernels before 4.3 keep them to the
// administrator), /proc/self/exe serves when it is that file: its inode is
// the mapping's.
std::string own_file() {
  const Mapping mapping = mapping_holding(reinterpret_cast<std::uintptr_t>(&own_file));
  if (mapping.range.empty()) return {};
  const std::string mapped = "/proc/self/map_files/" + mapping.range;
  struct stat file {};
  if (stat(mapped.c_str(), &file) == 0) {
    if (file.st_ino != mapping.inode) return {};
    return path_that_leads_to(mapped, file);
  }
  if (stat("/proc/self/exe", &file) != 0 || file.st_ino != mapping.inode) return {};
  return path_that_leads_to("/proc/self/exe", file);
}

// The kernel refuses a copy between two file systems that it cannot copy
// between (EXDEV), of files of a kind it does not copy, such as a device
// (EINVAL), or has no such call (ENOSYS, before 4.5), or the file system
// has none (EOPNOTSUPP): none of these changes from one file to the next.
// Any other error may be of this call alone (EINTR, EIO, ENOSPC, EFBIG).
std::optional<std::size_t> copy_in_kernel(int from, std::uint64_t position, int to,
                                          std::size_t count) {
  if (position > static_cast<std::uint64_t>(std::numeric_limits<loff_t>::max())) return 0;
  auto offset = static_cast<loff_t>(position);
  for (;;) {
    const ssize_t copied = copy_file_range(from, &offset, to, nullptr, count, 0);
    if (copied >= 0) return static_cast<std::size_t>(copied);
    switch (errno) {
      case EINTR:
        continue;
      case EXDEV:
      case EINVAL:
      case ENOSYS:
      case EOPNOTSUPP:
#if ENOTSUP != EOPNOTSUPP
      case ENOTSUP:
#endif
        return std::nullopt;
      default:
        return 0;
    }
  }
}

}  // namespace platform
