// Files by descriptor.

#include "platform/fs.h"

#include "platform/posix/linux_only.h"
#include "platform/posix/stat_identity.h"
#include "text/name_rules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

namespace platform {

namespace {

int descriptor_of(std::intptr_t handle) { return static_cast<int>(handle); }

std::size_t piece_of(std::size_t count) {
  return static_cast<std::size_t>(std::min<std::uint64_t>(count, kLargestReadPiece));
}

FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  if (S_ISFIFO(mode)) return FileKind::pipe;
  if (S_ISSOCK(mode)) return FileKind::socket;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::device;
  if (S_ISDIR(mode)) return FileKind::folder;
  return FileKind::other;
}

bool clear_non_blocking(int descriptor) {
  const int status = fcntl(descriptor, F_GETFL);
  return status != -1 && fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != -1;
}

// Opens without waiting: a named pipe would hold an open until its other
// end is opened (see File::opened).
std::intptr_t open_at_once(const std::string& path, int flags) {
  return ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
}

std::string name_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new name that no file system refuses (see some_file_system_refuses) is
// refused for its folder's sake, whatever the file system: FUSE, NFS and
// CIFS pass on one that may refuse some names and hold others.
bool refuses_name(const std::string& path) {
  return some_file_system_refuses(name_of(path)) && !holds_every_name(path);
}

}  // namespace

std::optional<FileKind> kind_at(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return kind_of(info.st_mode);
}

// EPERM comes from an immutable file, from an immutable folder, and from a
// file system that cannot hold the name (FAT through FUSE: ':', '?', '*',
// '"' and control characters); EINVAL and EILSEQ from a name refused. A
// read-only mount and an immutable folder refuse root too: no elevation is
// offered for them.
Remedy write_refusal_of(const std::string& path, SystemError error, std::optional<FileKind> there) {
  if (error.means_full()) return Remedy::free_space;
  const bool exists = there.has_value();
  switch (error.code) {
    case EACCES:
      return exists ? Remedy::file_protected : Remedy::folder_protected;
    case EROFS:
      return Remedy::disk_read_only;
    case EPERM:
      if (exists) return Remedy::file_immutable;
      if (folder_is_immutable(path)) return Remedy::folder_immutable;
      return refuses_name(path) ? Remedy::name_refused : Remedy::folder_protected;
    case EINVAL:
    case EILSEQ:
      return exists ? Remedy::none : Remedy::name_refused;
    case ETXTBSY:
      return Remedy::file_in_use;
    default:
      return Remedy::none;
  }
}

// Once open, reads and writes of anything but a regular file (where the
// flag means nothing) wait again as usual.
File File::opened(Handle handle) {
  File file;
  // A file that cannot be taken into use is closed, keeping why.
  const auto not_opened = [] {
    File failed;
    failed.error_ = SystemError::last();
    return failed;
  };
  struct stat info {};
  if (handle < 0) {
    file.error_ = SystemError::last();
    return file;
  }
  const int descriptor = descriptor_of(handle);
  file.handle_ = handle;
  if (fstat(descriptor, &info) != 0) return not_opened();
  file.kind_ = kind_of(info.st_mode);
  file.identity_ = identity_of_stat(info);
  if (file.kind_ != FileKind::regular && !clear_non_blocking(descriptor)) return not_opened();
  return file;
}

File File::open_input(const std::string& path) { return opened(open_at_once(path, O_RDONLY)); }

// A file is created only where nothing stands (O_EXCL): that open made it,
// a regular file that can be no other. Anything that stands there, a link
// too, is opened as it is by a second open. A named pipe without a reader
// refuses that open (ENXIO).
File File::open_output(const std::string& path) {
  const std::intptr_t handle = open_at_once(path, O_WRONLY | O_CREAT | O_EXCL);
  if (handle < 0 && errno == EEXIST) return opened(open_at_once(path, O_WRONLY | O_CREAT));
  if (handle < 0) return opened(handle);
  File file;
  file.handle_ = handle;
  file.kind_ = FileKind::regular;
  file.created_ = true;
  return file;
}

bool takes_output(FileKind kind) { return kind == FileKind::regular || kind == FileKind::device; }

bool File::truncate() {
  if (ftruncate(descriptor_of(handle_), 0) == 0 &&
      lseek(descriptor_of(handle_), 0, SEEK_SET) == 0) {
    return true;
  }
  error_ = SystemError::last();
  return false;
}

std::optional<std::size_t> File::read(char* buffer, std::size_t count) {
  for (;;) {
    const ssize_t got = ::read(descriptor_of(handle_), buffer, piece_of(count));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) {
      error_ = SystemError::last();
      return std::nullopt;
    }
  }
}

bool File::write(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t put = ::write(descriptor_of(handle_), bytes, piece_of(count));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write that takes nothing and names no error finds no room.
      error_ = put < 0 ? SystemError::last() : SystemError{ENOSPC};
      return false;
    }
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

std::optional<std::size_t> File::copy_range_from(const File& source, std::uint64_t position,
                                                 std::size_t count) {
  return copy_in_kernel(descriptor_of(source.handle_), position, descriptor_of(handle_),
                        piece_of(count));
}

bool File::seek(std::uint64_t position) {
  if (position > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  if (lseek(descriptor_of(handle_), static_cast<off_t>(position), SEEK_SET) >= 0) return true;
  error_ = SystemError::last();
  return false;
}

std::optional<std::uint64_t> File::length() const {
  struct stat info {};
  if (fstat(descriptor_of(handle_), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool File::close() {
  if (handle_ == kNone) return true;
  const int descriptor = descriptor_of(std::exchange(handle_, kNone));
  if (::close(descriptor) == 0) return true;
  error_ = SystemError::last();
  return false;
}

}  // namespace platform
