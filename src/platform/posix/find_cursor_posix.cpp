// Directory enumeration over opendir/readdir, giving the two patterns the tool
// uses their Windows meaning.

#include "platform/platform.h"

#include "common/ascii.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

namespace platform {

struct FindCursor::State {
  DIR* handle = nullptr;
  std::string directory;  // as given in the pattern, ending in a separator or empty
  std::string suffix;     // names must end in it; empty admits every name
  std::string name;
  std::uint32_t attributes = 0;
};

namespace {

constexpr std::uint32_t kAttributeArchive = 0x20;

bool is_dot_or_dot_dot(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// The directory attribute follows links, as Windows reports a link to a
// folder as a folder. The directory entry's type saves a stat where the file
// system reports it.
std::uint32_t attributes_of(const std::string& directory, const dirent& entry) {
  if (entry.d_type == DT_DIR) return kAttributeDirectory;
  if (entry.d_type == DT_REG) return kAttributeArchive;
  struct stat info {};
  const std::string path = directory + entry.d_name;
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return kAttributeDirectory;
  return kAttributeArchive;
}

}  // namespace

FindCursor::FindCursor() : state_(std::make_unique<State>()) {}

FindCursor::~FindCursor() { reset(); }

void FindCursor::reset() {
  if (state_->handle != nullptr) closedir(state_->handle);
  state_->handle = nullptr;
  state_->name.clear();
  state_->attributes = 0;
}

bool FindCursor::open(const std::string& pattern) {
  reset();
  const std::size_t cut = pattern.find_last_of("/\\");
  const std::size_t glob_start = cut == std::string::npos ? 0 : cut + 1;
  state_->directory = pattern.substr(0, glob_start);
  const std::string glob = pattern.substr(glob_start);
  state_->suffix = (glob == "*.*" || glob.empty()) ? std::string() : glob.substr(1);

  state_->handle = opendir(state_->directory.empty() ? "." : state_->directory.c_str());
  return state_->handle != nullptr;
}

bool FindCursor::next() {
  if (state_->handle == nullptr) return false;
  while (const dirent* entry = readdir(state_->handle)) {
    if (is_dot_or_dot_dot(entry->d_name)) continue;
    if (!ascii_ends_with_nocase(entry->d_name, state_->suffix)) continue;
    state_->name = entry->d_name;
    state_->attributes = attributes_of(state_->directory, *entry);
    return true;
  }
  return false;
}

const char* FindCursor::name() const { return state_->name.c_str(); }

std::uint32_t FindCursor::attributes() const { return state_->attributes; }

}  // namespace platform
