/*
 * Opens an output, emptying a regular file at once.
 */
#include "platform/platform.h"

namespace platform {

File create_output(const std::string& path) {
  if (!can_hold_output(path)) return File();
  File file = File::open_output(path);
  // Devices and pipes have no length to cut.
  if (file.is_open() && file.kind() == FileKind::regular && !file.truncate()) return File();
  return file;
}

}  // namespace platform
