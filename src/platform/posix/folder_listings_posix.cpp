// Folder listings over opendir/readdir: one reading per folder, which keeps
// only the names of the files that end in the extension.

#include "platform/platform.h"

#include "common/ascii.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <unordered_map>

namespace platform {

struct FolderListings::State {
  std::string extension;
  DIR* open = nullptr;
  std::string open_directory;
  // Only folders that hold such a file have an entry.
  std::unordered_map<std::string, std::vector<std::string>> files_by_directory;

  void close() {
    if (open != nullptr) closedir(open);
    open = nullptr;
  }
};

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

bool is_dot_or_dot_dot(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

FolderListings::FolderListings(const std::string& extension) : state_(std::make_unique<State>()) {
  state_->extension = extension;
}

FolderListings::~FolderListings() { state_->close(); }

const std::string& FolderListings::extension() const { return state_->extension; }

bool FolderListings::open(const std::string& directory) {
  state_->close();
  state_->open = opendir(directory.c_str());
  state_->open_directory = directory;
  return state_->open != nullptr;
}

// The open folder's own identity, so no path is looked up again.
DirectoryIdentity FolderListings::identity() {
  DirectoryIdentity identity;
  struct stat info {};
  if (state_->open == nullptr || fstat(dirfd(state_->open), &info) != 0) return identity;
  identity.volume = static_cast<std::uint64_t>(info.st_dev);
  identity.id_low = static_cast<std::uint64_t>(info.st_ino);
  return identity;
}

void FolderListings::read(std::vector<Subfolder>& subfolders) {
  if (state_->open == nullptr) return;
  std::vector<std::string> files;
  while (const dirent* entry = readdir(state_->open)) {
    if (is_dot_or_dot_dot(entry->d_name)) continue;
    const Kind kind = kind_of(state_->open, *entry);
    if (kind == Kind::folder || kind == Kind::folder_through_link) {
      subfolders.push_back({entry->d_name, kind == Kind::folder_through_link});
    } else if (kind == Kind::file && ascii_ends_with_nocase(entry->d_name, state_->extension)) {
      files.emplace_back(entry->d_name);
    }
  }
  state_->close();
  if (!files.empty()) state_->files_by_directory[state_->open_directory] = std::move(files);
}

bool FolderListings::admits_file(const std::string& directory) {
  return state_->files_by_directory.count(directory) != 0;
}

void FolderListings::admitted_files(const std::string& directory, std::vector<std::string>& names) {
  const auto found = state_->files_by_directory.find(directory);
  if (found == state_->files_by_directory.end()) return;
  names.insert(names.end(), found->second.begin(), found->second.end());
}

}  // namespace platform
