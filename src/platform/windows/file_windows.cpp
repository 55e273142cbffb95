// Files by handle, opened by their extended-length wide paths: the C
// run-time's own file calls cannot be relied on with those.

#include "platform/fs.h"

#include "platform/windows/handle_identity.h"
#include "platform/windows/wide_conversion.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

HANDLE handle_of(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::intptr_t as_handle(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

// Other programs may read and write the files meanwhile, as the C run-time
// allows.
constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;

DWORD piece_of(std::size_t count) {
  return static_cast<DWORD>(std::min<std::uint64_t>(count, kLargestReadPiece));
}

}  // namespace

std::optional<FileKind> kind_at(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(extended_wide_path(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::folder : FileKind::regular;
}

// Access is denied alike to a protected folder, a protected file and a
// read-only one: what stands at the path tells them apart, and a file's
// attributes tell a read-only one. A write-protected medium refuses the
// administrator too.
Remedy write_refusal_of(const std::string& path, SystemError error, std::optional<FileKind> there) {
  if (error.means_full()) return Remedy::free_space;
  switch (error.code) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return Remedy::file_in_use;
    case ERROR_INVALID_NAME:
      return Remedy::name_refused;
    case ERROR_WRITE_PROTECT:
      return Remedy::write_protected;
    default:
      break;
  }
  if (!error.means_denied()) return Remedy::none;
  if (!there) return Remedy::folder_protected;
  const DWORD attributes = GetFileAttributesW(extended_wide_path(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Remedy::folder_protected;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return Remedy::file_read_only;
  return Remedy::file_protected;
}

File File::opened(Handle handle) {
  File file;
  if (handle == kNone) {
    file.error_ = SystemError::last();
    return file;
  }
  file.handle_ = handle;
  switch (GetFileType(handle_of(handle))) {
    case FILE_TYPE_DISK:
      file.kind_ = FileKind::regular;
      break;
    case FILE_TYPE_PIPE:
      file.kind_ = FileKind::pipe;
      break;
    case FILE_TYPE_CHAR:
      file.kind_ = FileKind::device;
      break;
    default:
      file.kind_ = FileKind::other;
  }
  file.identity_ = identity_of_handle(handle_of(handle));
  return file;
}

File File::open_input(const std::string& path) {
  return opened(as_handle(CreateFileW(extended_wide_path(path).c_str(), GENERIC_READ, kShared,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)));
}

// Asking a file's kind and identity costs calls of their own, the identity
// under Wine a call to its mount manager: a file that this open created
// needs neither.
File File::open_output(const std::string& path) {
  const HANDLE handle = CreateFileW(extended_wide_path(path).c_str(), GENERIC_WRITE, kShared,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE || GetLastError() == ERROR_ALREADY_EXISTS) {
    return opened(as_handle(handle));
  }
  File file;
  file.handle_ = as_handle(handle);
  file.kind_ = FileKind::regular;
  file.created_ = true;
  return file;
}

// A character device (a console, a serial port, under Wine a link to
// /dev/null) is no file to write, nor a pipe.
bool takes_output(FileKind kind) { return kind == FileKind::regular; }

bool File::truncate() {
  if (!seek(0)) return false;
  if (SetEndOfFile(handle_of(handle_)) != FALSE) return true;
  error_ = SystemError::last();
  return false;
}

std::optional<std::size_t> File::read(char* buffer, std::size_t count) {
  DWORD got = 0;
  if (ReadFile(handle_of(handle_), buffer, piece_of(count), &got, nullptr) != FALSE) return got;
  // The writer of a pipe has gone: that is the pipe's end.
  const SystemError error = SystemError::last();
  if (error.code == ERROR_BROKEN_PIPE) return 0;
  error_ = error;
  return std::nullopt;
}

bool File::write(const char* bytes, std::size_t count) {
  while (count > 0) {
    DWORD put = 0;
    if (WriteFile(handle_of(handle_), bytes, piece_of(count), &put, nullptr) == FALSE) {
      error_ = SystemError::last();
      return false;
    }
    // A write that takes nothing and names no error finds no room.
    if (put == 0) {
      error_ = SystemError{ERROR_DISK_FULL};
      return false;
    }
    bytes += put;
    count -= put;
  }
  return true;
}

// Windows copies no byte range of one open file to another's position:
// CopyFileEx copies whole files by name, and block cloning (ReFS) whole
// clusters to a position given apart from the file's. The caller copies.
std::optional<std::size_t> File::copy_range_from(const File&, std::uint64_t, std::size_t) {
  return std::nullopt;
}

bool File::seek(std::uint64_t position) {
  if (position > static_cast<std::uint64_t>(INT64_MAX)) return false;
  LARGE_INTEGER distance;
  distance.QuadPart = static_cast<LONGLONG>(position);
  if (SetFilePointerEx(handle_of(handle_), distance, nullptr, FILE_BEGIN) != FALSE) return true;
  error_ = SystemError::last();
  return false;
}

std::optional<std::uint64_t> File::length() const {
  LARGE_INTEGER size;
  if (GetFileSizeEx(handle_of(handle_), &size) == FALSE || size.QuadPart < 0) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

bool File::close() {
  if (handle_ == kNone) return true;
  if (CloseHandle(handle_of(std::exchange(handle_, kNone))) != FALSE) return true;
  error_ = SystemError::last();
  return false;
}

}  // namespace platform
