/*
 * Wraps errno in a SystemError and sorts its codes into exists, denied and full; a read-only file
 * system counts as denied, a spent quota as full.
 */
#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

namespace platform {

SystemError SystemError::last() { return SystemError{errno}; }
bool SystemError::means_exists() const { return code == EEXIST; }
bool SystemError::means_denied() const { return code == EACCES || code == EPERM || code == EROFS; }
bool SystemError::means_full() const { return code == ENOSPC || code == EDQUOT; }

std::string text_of(SystemError error) { return std::strerror(static_cast<int>(error.code)); }

}  // namespace platform
