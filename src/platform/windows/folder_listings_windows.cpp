// Folder listings over FindFirstFileExW/FindNextFileW: "*.*" for the walk,
// then "*" and the extension for the files.

#include "platform/platform.h"

#include "text/path_text.h"
#include "platform/windows/handle_identity.h"
#include "platform/windows/system_path.h"

#include <windows.h>

#include <utility>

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

  // The basic information leaves out the short names, which nothing here
  // reads; the large fetch asks for many entries per call.
  bool open(const std::wstring& pattern) {
    close();
    const HANDLE handle = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &record_,
                                           FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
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
    return FindNextFileW(handle_, &record_) == TRUE;
  }

  void close() {
    if (handle_ != nullptr) FindClose(handle_);
    handle_ = nullptr;
    record_ = WIN32_FIND_DATAW{};
    first_pending_ = false;
  }

  std::string name() const { return narrow_name(record_.cFileName); }
  bool has(DWORD attribute) const { return (record_.dwFileAttributes & attribute) != 0; }

 private:
  HANDLE handle_ = nullptr;  // null stands for "none"
  WIN32_FIND_DATAW record_{};
  bool first_pending_ = false;
};

// FILE_FLAG_BACKUP_SEMANTICS lets CreateFile open a folder; no access right
// is asked for, only the handle's identity.
FileIdentity identity_of(const std::wstring& directory) {
  const HANDLE handle =
      CreateFileW(directory.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FileIdentity{};
  const FileIdentity identity = identity_of_handle(handle);
  CloseHandle(handle);
  return identity;
}

}  // namespace

bool list_folder(const std::string& directory, const std::string& extension,
                 FolderListing& listing) {
  listing.clear();
  const std::wstring folder = system_path(directory);
  Find find;
  if (folder.empty() || !find.open(folder + L"*.*")) {
    listing.error = folder.empty() ? SystemError{ERROR_BAD_PATHNAME} : SystemError::last();
    return false;
  }
  listing.identity = identity_of(folder);
  while (find.next()) {
    if (!find.has(FILE_ATTRIBUTE_DIRECTORY) || find.has(FILE_ATTRIBUTE_SYSTEM)) continue;
    std::string name = find.name();
    if (!is_dot_or_dot_dot(name)) {
      listing.subfolders.push_back({std::move(name), find.has(FILE_ATTRIBUTE_REPARSE_POINT)});
    }
  }
  // A folder that holds no such file answers this search with an error.
  if (!find.open(folder + L"*" + wide_name(extension))) return true;
  while (find.next()) {
    if (!find.has(FILE_ATTRIBUTE_DIRECTORY)) listing.files.push_back(find.name());
  }
  return true;
}

}  // namespace platform
