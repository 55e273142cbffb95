#include "platform/process.h"

#include "platform/posix/linux_only.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// Both paths name one file. Each is looked up by its path: a file's device
// as stat gives it can differ from the one /proc/self/maps gives for its
// mapping (a btrfs subvolume's).
bool name_one_file(const std::string& path, const std::string& other) {
  struct stat named {};
  struct stat other_named {};
  return stat(path.c_str(), &named) == 0 && stat(other.c_str(), &other_named) == 0 &&
         named.st_dev == other_named.st_dev && named.st_ino == other_named.st_ino;
}

// The canonical path of a folder, ending in '/'; empty where there is none
// to be had (a path past PATH_MAX, say).
std::string canonical_folder(const std::string& folder) {
  char* const canonical = realpath(folder.c_str(), nullptr);
  if (canonical == nullptr) return {};
  std::string path = canonical;
  std::free(canonical);
  if (path.back() != '/') path += '/';
  return path;
}

}  // namespace

std::string executable_path(const std::string& started_as) {
  const std::string own = own_file();
  const std::size_t slash = started_as.rfind('/');
  if (own.empty() || slash == std::string::npos || !name_one_file(started_as, own)) return own;
  const std::string folder = canonical_folder(started_as.substr(0, slash + 1));
  if (folder.empty() || is_process_folder(folder)) return own;
  return folder + started_as.substr(slash + 1);
}

bool is_working_folder(const std::string& folder) {
  struct stat here {};
  struct stat there {};
  if (stat(".", &here) != 0 || stat(folder.c_str(), &there) != 0) return true;
  return here.st_dev == there.st_dev && here.st_ino == there.st_ino;
}

const Elevation kElevation = Elevation::sudo;

bool runs_elevated() { return geteuid() == 0; }

// Nothing in the tool waits for the signal: every write's failure is its
// caller's to see.
void ignore_broken_pipes() { std::signal(SIGPIPE, SIG_IGN); }

namespace {

// Holds `descriptor` where /dev/null cannot be opened (a chroot or a mount
// namespace without it): standard input on the root folder, whose reads
// fail; standard output or error on a pipe whose reader is closed, whose
// writes fail with EPIPE (SIGPIPE is ignored). Either exists without /dev.
void hold_without_dev_null(int descriptor) {
  if (descriptor == STDIN_FILENO) {
    const int root = ::open("/", O_RDONLY | O_DIRECTORY);
    if (root != -1 && root != descriptor) ::close(root);
    return;
  }
  int ends[2];
  if (pipe(ends) != 0) return;
  // The reader took the lowest free descriptor, the one to hold.
  if (ends[1] != descriptor) dup2(ends[1], descriptor);
  for (const int end : ends) {
    if (end != descriptor) ::close(end);
  }
}

}  // namespace

// The descriptors are taken in order, so that each open gets the lowest
// free one, the one that was closed.
void open_missing_standard_streams() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened == -1) {
      hold_without_dev_null(descriptor);
    } else if (opened != descriptor) {
      ::close(opened);
    }
  }
}

}  // namespace platform
