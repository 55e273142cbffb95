#include "platform/platform.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

const char kPathSeparator = '/';
const PathStyle kPathStyle = PathStyle::posix;

// Linux paths may be far longer than Windows' 255-character directory piece:
// a game installed deep below a home folder must still be found.
const PieceCapacities kPieceCapacities = {2, PATH_MAX - 1, 255, 255};

std::string system_name_of(const std::string& entry_name) { return entry_name; }

bool write_console_line(std::string_view) { return false; }

std::string executable_path() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // A result that fills the buffer may have been cut.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

bool can_hold_output(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

bool create_directory(const std::string& path) {
  return mkdir(path.c_str(), 0777) == 0;
}

// A terminal outlives the run: there is no window to hold.
void wait_for_key_on_own_console() {}

}  // namespace platform
