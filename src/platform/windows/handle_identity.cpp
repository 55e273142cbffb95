#include "platform/windows/handle_identity.h"

#include <cstring>

namespace platform {

FileIdentity identity_of_handle(HANDLE handle) {
  FileIdentity identity;
  FILE_ID_INFO id{};
  if (GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id) != FALSE) {
    static_assert(sizeof id.FileId.Identifier == 2 * sizeof identity.id_low, "128-bit ids");
    identity.volume = id.VolumeSerialNumber;
    std::memcpy(&identity.id_low, id.FileId.Identifier, sizeof identity.id_low);
    std::memcpy(&identity.id_high, id.FileId.Identifier + sizeof identity.id_low,
                sizeof identity.id_high);
    if (identity.known()) return identity;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) == FALSE) return FileIdentity{};
  identity.volume = info.dwVolumeSerialNumber;
  identity.id_low = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return identity;
}

}  // namespace platform
