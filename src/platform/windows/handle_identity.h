#pragma once

#include "platform/fs.h"

#include <windows.h>

namespace platform {

// The identity of an open file or folder: FILE_ID_INFO keeps the 128-bit
// ids of ReFS, whose 64-bit file indexes need not be unique; systems before
// Windows 8 and some redirectors refuse it, or answer with an id of 0, and
// give the 64-bit index only. Unknown where neither is given. A volume
// serial of 0 is Wine's for most Linux file systems, and the volume is then
// their device (wine_devices.h), where it can be told.
FileIdentity identity_of_handle(HANDLE handle);

// A 128-bit file id as the two halves that FileIdentity and Subfolder keep,
// the low one from its first eight bytes.
void read_file_id(const FILE_ID_128& id, std::uint64_t& id_high, std::uint64_t& id_low);

}  // namespace platform
