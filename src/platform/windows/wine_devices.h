#pragma once

#include <windows.h>

#include <cstdint>

namespace platform {

// Under Wine, the Linux device of the file system that holds an open file
// or folder, for an identity whose volume serial is 0: Wine gives a serial
// only to the file systems that hold a drive's root, so without the device
// two files of two file systems with one inode number would look like one.
//
// The device is that of the mount whose mount point is the longest one over
// the file's Linux path (which Wine gives with its links resolved), as
// /proc/self/mountinfo lists them; a bind mount names the device of what it
// shows, so a file seen through one keeps its identity. The value is tagged
// so that it never equals a volume serial. 0 where it cannot be told: on
// Windows, or when the mount table or the path cannot be read.
std::uint64_t wine_device_volume(HANDLE handle);

}  // namespace platform
