#pragma once

#include "platform/fs.h"

#include <sys/stat.h>

namespace platform {

// The identity that stat gives: the device and the inode number.
inline FileIdentity identity_of_stat(const struct stat& info) {
  FileIdentity identity;
  identity.volume = static_cast<std::uint64_t>(info.st_dev);
  identity.id_low = static_cast<std::uint64_t>(info.st_ino);
  return identity;
}

}  // namespace platform
