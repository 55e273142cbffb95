// Folder listings over FindFirstFileA/FindNextFileA: "*.*" for the walk,
// then "*" and the extension for the files.

#include "platform/platform.h"

#include "common/path_text.h"

#include <windows.h>

#include <cstring>

namespace platform {

namespace {

// One enumeration by pattern; the first entry is in the record once open()
// has succeeded.
class Find {
 public:
  Find() = default;
  ~Find() { close(); }
  Find(const Find&) = delete;
  Find& operator=(const Find&) = delete;

  bool open(const std::string& pattern) {
    close();
    const HANDLE handle = FindFirstFileA(pattern.c_str(), &record_);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return false;
    handle_ = handle;
    first_pending_ = true;
    return true;
  }

  // Moves to the next entry, the first one included; false at the end.
  bool next() {
    if (handle_ == nullptr) return false;
    if (first_pending_) {
      first_pending_ = false;
      return true;
    }
    return FindNextFileA(handle_, &record_) == TRUE;
  }

  void close() {
    if (handle_ != nullptr) FindClose(handle_);
    handle_ = nullptr;
    record_ = WIN32_FIND_DATAA{};
    first_pending_ = false;
  }

  const char* name() const { return record_.cFileName; }
  bool has(DWORD attribute) const { return (record_.dwFileAttributes & attribute) != 0; }

 private:
  HANDLE handle_ = nullptr;  // null stands for "none"
  WIN32_FIND_DATAA record_{};
  bool first_pending_ = false;
};

bool is_walkable_folder(const Find& find) {
  return find.has(FILE_ATTRIBUTE_DIRECTORY) && !find.has(FILE_ATTRIBUTE_SYSTEM) &&
         !is_dot_or_dot_dot(find.name());
}

// FILE_ID_INFO keeps the 128-bit ids of ReFS, whose 64-bit file indexes
// need not be unique; systems before Windows 8 and some redirectors refuse
// it, or answer with an id of 0, and give the 64-bit index only.
bool read_identity(HANDLE folder, DirectoryIdentity& identity) {
  FILE_ID_INFO id{};
  if (GetFileInformationByHandleEx(folder, FileIdInfo, &id, sizeof id) != FALSE) {
    static_assert(sizeof id.FileId.Identifier == 2 * sizeof identity.id_low, "128-bit ids");
    identity.volume = id.VolumeSerialNumber;
    std::memcpy(&identity.id_low, id.FileId.Identifier, sizeof identity.id_low);
    std::memcpy(&identity.id_high, id.FileId.Identifier + sizeof identity.id_low,
                sizeof identity.id_high);
    if (identity.known()) return true;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(folder, &info) == FALSE) return false;
  identity.volume = info.dwVolumeSerialNumber;
  identity.id_low = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return true;
}

// FILE_FLAG_BACKUP_SEMANTICS lets CreateFile open a folder; no access right
// is asked for, only the handle's identity.
DirectoryIdentity identity_of(const std::string& directory) {
  const HANDLE handle =
      CreateFileA(directory.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  DirectoryIdentity identity;
  if (handle == INVALID_HANDLE_VALUE) return identity;
  if (!read_identity(handle, identity)) identity = DirectoryIdentity{};
  CloseHandle(handle);
  return identity;
}

}  // namespace

bool list_folder(const std::string& directory, const std::string& extension,
                 FolderListing& listing) {
  listing.clear();
  Find find;
  if (!find.open(directory + "*.*")) return false;
  listing.identity = identity_of(directory);
  while (find.next()) {
    if (is_walkable_folder(find)) {
      listing.subfolders.push_back({find.name(), find.has(FILE_ATTRIBUTE_REPARSE_POINT)});
    }
  }
  // A folder that holds no such file answers this search with an error.
  if (!find.open(directory + "*" + extension)) return true;
  while (find.next()) {
    if (!find.has(FILE_ATTRIBUTE_DIRECTORY)) listing.files.emplace_back(find.name());
  }
  return true;
}

}  // namespace platform
