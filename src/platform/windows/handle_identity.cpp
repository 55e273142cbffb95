/*
 * Finds which volume and file an open handle refers to. asked_of tries the wide id query and then
 * the older one, and identity_of_handle fills in a missing volume from Wine's mounts.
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
    static_assert(sizeof id.FileId.Identifier == 2 * sizeof identity.id_low, "128-bit ids");
    identity.volume = id.VolumeSerialNumber;
    std::memcpy(&identity.id_low, id.FileId.Identifier, sizeof identity.id_low);
    std::memcpy(&identity.id_high, id.FileId.Identifier + sizeof identity.id_low,
                sizeof identity.id_high);
    // An id that known() rejects goes on to the older query, which overwrites volume and id_low.
    if (identity.known()) return identity;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) == FALSE) return FileIdentity{};
  identity.volume = info.dwVolumeSerialNumber;
  // Widened before the shift, so high 1 and low 2 give 0x100000002.
  identity.id_low = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return identity;
}

}  // namespace

FileIdentity identity_of_handle(HANDLE handle) {
  FileIdentity identity = asked_of(handle);
  // An unknown identity gets no volume, so it stays unknown.
  if (identity.volume == 0 && identity.known()) identity.volume = wine_device_volume(handle);
  return identity;
}

}  // namespace platform
