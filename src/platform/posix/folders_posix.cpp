// Folder listings over opendir/readdir: one reading per folder, which keeps
// only the names of the files that end in the extension.

#include "platform/fs.h"

#include "platform/posix/stat_identity.h"
#include "text/path_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

enum class Kind { folder, folder_through_link, file, other };

Kind kind_of_mode(mode_t mode, bool through_link) {
  if (S_ISDIR(mode)) return through_link ? Kind::folder_through_link : Kind::folder;
  if (S_ISREG(mode)) return Kind::file;
  return Kind::other;
}

// The entry's own type where the file system reports it; a link is followed,
// and one that leads nowhere is of no kind the walk lists.
Kind kind_of(DIR* folder, const dirent& entry) {
  if (entry.d_type == DT_DIR) return Kind::folder;
  if (entry.d_type == DT_REG) return Kind::file;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return Kind::other;
  struct stat info {};
  bool through_link = entry.d_type == DT_LNK;
  if (!through_link) {
    if (fstatat(dirfd(folder), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return Kind::other;
    through_link = S_ISLNK(info.st_mode);
    if (!through_link) return kind_of_mode(info.st_mode, false);
  }
  if (fstatat(dirfd(folder), entry.d_name, &info, 0) != 0) return Kind::other;
  return kind_of_mode(info.st_mode, true);
}

// The open folder's own identity, so no path is looked up again.
FileIdentity identity_of(DIR* folder) {
  struct stat info {};
  if (fstat(dirfd(folder), &info) != 0) return FileIdentity{};
  return identity_of_stat(info);
}

}  // namespace

bool list_folder(const std::string& folder, const std::string& extension, FolderListing& listing) {
  listing.clear();
  DIR* const stream = opendir(folder.c_str());
  if (stream == nullptr) {
    listing.error = SystemError::last();
    return false;
  }
  listing.identity = identity_of(stream);
  while (const dirent* entry = readdir(stream)) {
    if (is_dot_or_dot_dot(entry->d_name)) continue;
    const Kind kind = kind_of(stream, *entry);
    if (kind == Kind::folder || kind == Kind::folder_through_link) {
      listing.subfolders.push_back({entry->d_name, kind == Kind::folder_through_link});
    } else if (kind == Kind::file) {
      listing.add_file(entry->d_name, extension);
    }
  }
  closedir(stream);
  return true;
}

bool create_folder(const std::string& path, SystemError& error) {
  if (mkdir(path.c_str(), 0777) == 0) return true;
  error = SystemError::last();
  return false;
}

}  // namespace platform
