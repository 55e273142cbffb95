/*
 * Tells which file or folder an open handle refers to: the 128-bit id is asked for first, the
 * 64-bit index where that yields no known identity, and a volume of 0 is settled last.
 */
#include "platform/windows/handle_identity.h"

#include "platform/windows/wine_devices.h"

#include <cstring>

namespace platform {

namespace {

FileIdentity asked_of(HANDLE handle) {
  FileIdentity identity;
  FILE_ID_INFO id{};
  if (GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id) != FALSE) {
    identity.volume = id.VolumeSerialNumber;
    read_file_id(id.FileId, identity.id_high, identity.id_low);
    if (identity.known()) return identity;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) == FALSE) return FileIdentity{};
  identity.volume = info.dwVolumeSerialNumber;
  // Widened before the shift, which a 32-bit value could not take: high 1 and low 2 give
  // 0x100000002.
  identity.id_low = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return identity;
}

}  // namespace

void read_file_id(const FILE_ID_128& id, std::uint64_t& id_high, std::uint64_t& id_low) {
  static_assert(sizeof id.Identifier == 2 * sizeof id_low, "128-bit ids");
  // Copied bytewise, as the array need not be aligned for 64-bit reads.
  std::memcpy(&id_low, id.Identifier, sizeof id_low);
  std::memcpy(&id_high, id.Identifier + sizeof id_low, sizeof id_high);
}

FileIdentity identity_of_handle(HANDLE handle) {
  FileIdentity identity = asked_of(handle);
  if (identity.volume == 0 && identity.known()) identity.volume = wine_device_volume(handle);
  return identity;
}

}  // namespace platform
