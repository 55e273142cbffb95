#include "platform/platform.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

const char kPathSeparator = '/';
const PathStyle kPathStyle = PathStyle::posix;

// Linux's own limits: a path of PATH_MAX - 1 bytes, a name of 255.
const PieceCapacities kPieceCapacities = {2, PATH_MAX - 1, 255, 255};

std::string system_name_of(const std::string& entry_name) { return entry_name; }

bool write_console_line(std::string_view, StandardStream) { return false; }

bool write_console_text(std::string_view) { return false; }

bool person_watches() {
  struct stat output {};
  const bool output_is_pipe = fstat(STDOUT_FILENO, &output) == 0 &&
                              (S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode));
  return isatty(STDERR_FILENO) == 1 && !output_is_pipe;
}

namespace {

std::string running_executable() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // A result that fills the buffer may have been cut.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

bool names_the_running_executable(const std::string& path) {
  struct stat named {};
  struct stat running {};
  return stat(path.c_str(), &named) == 0 && stat("/proc/self/exe", &running) == 0 &&
         named.st_dev == running.st_dev && named.st_ino == running.st_ino;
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
  const std::size_t slash = started_as.rfind('/');
  if (slash == std::string::npos || !names_the_running_executable(started_as)) {
    return running_executable();
  }
  const std::string folder = canonical_folder(started_as.substr(0, slash + 1));
  return folder.empty() ? running_executable() : folder + started_as.substr(slash + 1);
}

bool create_directory(const std::string& path, SystemError& error) {
  if (mkdir(path.c_str(), 0777) == 0) return true;
  error = SystemError::last();
  return false;
}

SystemError SystemError::last() { return SystemError{errno}; }
bool SystemError::means_exists() const { return code == EEXIST; }
bool SystemError::means_denied() const { return code == EACCES || code == EPERM || code == EROFS; }
bool SystemError::means_full() const { return code == ENOSPC || code == EDQUOT; }

std::string text_of(SystemError error) { return std::strerror(static_cast<int>(error.code)); }

// A terminal outlives the run: there is no window to hold.
void wait_for_key_on_own_console() {}

}  // namespace platform
