// Folder listings over GetFileInformationByHandleEx on a handle to the
// folder: one enumeration, which gives each entry's attributes and file id,
// so that no subfolder is opened for its identity.

#include "platform/fs.h"

#include "platform/windows/handle_identity.h"
#include "platform/windows/wide_conversion.h"
#include "text/path_text.h"

#include <windows.h>

#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The folder, opened to be listed; FILE_FLAG_BACKUP_SEMANTICS lets
// CreateFile open a folder.
class OpenFolder {
 public:
  explicit OpenFolder(const std::wstring& path)
      : handle_(CreateFileW(path.c_str(), FILE_LIST_DIRECTORY,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
  ~OpenFolder() {
    if (is_open()) CloseHandle(handle_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_;
};

// One entry as either record gives it.
struct Entry {
  std::wstring_view name;
  DWORD attributes;
  std::uint64_t id_high;
  std::uint64_t id_low;
};

// Reads the folder's entries in pieces of many entries each. The 128-bit
// ids (Windows 8 and later, needed on ReFS) are asked for first; where the
// file system or the system refuses them, as Wine 8 does, the 64-bit ones.
class Enumeration {
 public:
  explicit Enumeration(HANDLE folder) : folder_(folder), buffer_(kBufferBytes) {}

  // Calls `take` for each entry; false when the folder could not be read.
  template <typename Take>
  bool for_each(Take take) {
    for (;;) {
      // A drive's root may hold no entry at all, not even "." and "..".
      if (!fill()) return GetLastError() == ERROR_NO_MORE_FILES;
      for (std::size_t offset = 0;;) {
        const char* record = buffer_.data() + offset;
        take(entry_at(record));
        const ULONG next = next_offset(record);
        if (next == 0) break;
        offset += next;
      }
    }
  }

 private:
  static constexpr std::size_t kBufferBytes = 64 * 1024;

  bool fill() {
    if (wide_ids_) {
      if (GetFileInformationByHandleEx(folder_, FileIdExtdDirectoryInfo, buffer_.data(),
                                       kBufferBytes) != FALSE) {
        started_ = true;
        return true;
      }
      if (started_ || GetLastError() != ERROR_INVALID_PARAMETER) return false;
      wide_ids_ = false;
    }
    return GetFileInformationByHandleEx(folder_, FileIdBothDirectoryInfo, buffer_.data(),
                                        kBufferBytes) != FALSE;
  }

  ULONG next_offset(const char* record) const {
    ULONG next = 0;
    std::memcpy(&next, record, sizeof next);  // NextEntryOffset leads both records
    return next;
  }

  Entry entry_at(const char* record) const {
    Entry entry{};
    if (wide_ids_) {
      FILE_ID_EXTD_DIR_INFO info;
      std::memcpy(&info, record, offsetof(FILE_ID_EXTD_DIR_INFO, FileName));
      entry.attributes = info.FileAttributes;
      read_file_id(info.FileId, entry.id_high, entry.id_low);
      entry.name = {
          reinterpret_cast<const wchar_t*>(record + offsetof(FILE_ID_EXTD_DIR_INFO, FileName)),
          info.FileNameLength / sizeof(wchar_t)};
    } else {
      FILE_ID_BOTH_DIR_INFO info;
      std::memcpy(&info, record, offsetof(FILE_ID_BOTH_DIR_INFO, FileName));
      entry.attributes = info.FileAttributes;
      entry.id_low = static_cast<std::uint64_t>(info.FileId.QuadPart);
      entry.name = {
          reinterpret_cast<const wchar_t*>(record + offsetof(FILE_ID_BOTH_DIR_INFO, FileName)),
          info.FileNameLength / sizeof(wchar_t)};
    }
    return entry;
  }

  HANDLE folder_;
  std::vector<char> buffer_;
  bool wide_ids_ = true;
  bool started_ = false;
};

bool has(const Entry& entry, DWORD attribute) { return (entry.attributes & attribute) != 0; }

}  // namespace

bool list_folder(const std::string& folder, const std::string& extension, FolderListing& listing) {
  const bool wants_identity = listing.wants_identity;
  listing.clear();
  const std::wstring path = extended_wide_path(folder);
  if (path.empty()) {
    listing.error = SystemError{ERROR_BAD_PATHNAME};
    return false;
  }
  const OpenFolder open_folder(path);
  if (!open_folder.is_open()) {
    listing.error = SystemError::last();
    return false;
  }
  if (wants_identity) listing.identity = identity_of_handle(open_folder.handle());
  Enumeration enumeration(open_folder.handle());
  const bool listed = enumeration.for_each([&](const Entry& entry) {
    std::string name = narrow_name(entry.name);
    if (!has(entry, FILE_ATTRIBUTE_DIRECTORY)) {
      listing.add_file(std::move(name), extension);
      return;
    }
    if (has(entry, FILE_ATTRIBUTE_SYSTEM) || is_dot_or_dot_dot(name)) return;
    // A link's own id is not its target's.
    const bool through_link = has(entry, FILE_ATTRIBUTE_REPARSE_POINT);
    listing.subfolders.push_back({std::move(name), through_link, through_link ? 0 : entry.id_high,
                                  through_link ? 0 : entry.id_low});
  });
  if (!listed) listing.error = SystemError::last();
  return listed;
}

// The folder is named without its closing separator.
bool create_folder(const std::string& path, SystemError& error) {
  std::string_view name = path;
  while (name.size() > 1 && is_path_separator(name.back())) name.remove_suffix(1);
  const std::wstring wide = extended_wide_path(name);
  if (wide.empty()) {
    error = SystemError{ERROR_BAD_PATHNAME};
    return false;
  }
  if (CreateDirectoryW(wide.c_str(), nullptr) != FALSE) return true;
  error = SystemError::last();
  return false;
}

}  // namespace platform
