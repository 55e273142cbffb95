#include "discovery/collect_files.h"

#include "common/ascii.h"
#include "common/console.h"
#include "common/messages.h"
#include "paths/path_pieces.h"
#include "platform/platform.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

std::string root_directory_of(const std::string& root) {
  PathPieces pieces;
  split_path(root, kDrivePiece | kDirectoryPiece, pieces);
  return pieces.drive + pieces.directory;
}

// Remembers the folders the walk has taken in, so that links forming a
// cycle, or pointing back into the tree, add nothing twice. Only a link can
// close a cycle, so a folder whose identity is unknown is taken in when it is
// an ordinary folder and passed over when a link leads to it: no ordinary
// folder is hidden, and every walk ends.
class VisitedDirectories {
 public:
  bool take_in(const platform::DirectoryIdentity& identity, bool through_link) {
    if (!identity.known()) return !through_link;
    return seen_.insert(identity).second;
  }

 private:
  std::set<platform::DirectoryIdentity> seen_;
};

// Every directory of the tree, breadth-first; false after the failure line
// when one of them cannot be listed. A folder's identity is known once it is
// open, so a folder passed over has been opened but is not read; it leaves
// the list, the folders after it moving up in their order.
bool walk(const std::string& root_directory, platform::FolderListings& listings,
          std::vector<std::string>& directories) {
  VisitedDirectories visited;
  directories = {root_directory};
  std::vector<bool> through_link = {false};
  std::vector<platform::Subfolder> subfolders;
  std::size_t walked = 0;
  for (std::size_t i = 0; i < directories.size(); ++i) {
    if (!listings.open(directories[i])) return report_failure(message::kCannotList);
    if (!visited.take_in(listings.identity(), through_link[i])) continue;
    subfolders.clear();
    listings.read(subfolders);
    for (const platform::Subfolder& subfolder : subfolders) {
      directories.push_back(directories[i] + subfolder.name + platform::kPathSeparator);
      through_link.push_back(subfolder.through_link);
    }
    if (walked != i) directories[walked] = std::move(directories[i]);
    ++walked;
  }
  directories.resize(walked);
  return true;
}

void collect_matches(const std::string& directory, platform::FolderListings& listings,
                     PathList& paths) {
  std::vector<std::string> names;
  listings.admitted_files(directory, names);
  std::vector<std::string> matches;
  for (const std::string& name : names) {
    std::string path = directory + name;
    if (ascii_equal_nocase(listings.extension(), extension_of(path))) {
      matches.push_back(std::move(path));
    }
  }
  std::sort(matches.begin(), matches.end());  // std::string compares bytes as unsigned
  paths.insert(paths.end(), std::make_move_iterator(matches.begin()),
               std::make_move_iterator(matches.end()));
}

}  // namespace

bool collect_files(const std::string& extension, const std::string& root, PathList& paths) {
  const std::string wanted = (!extension.empty() && extension[0] == '.') ? extension : "." + extension;
  platform::FolderListings listings(wanted);
  return collect_files(listings, root, paths);
}

bool collect_files(platform::FolderListings& listings, const std::string& root, PathList& paths) {
  // A root without a directory (the executable's folder could not be found)
  // would name the current folder, a tree nobody chose: it is not searched.
  const std::string root_directory = root_directory_of(root);
  if (root_directory.empty()) return report_failure(message::kCannotList);
  std::vector<std::string> directories;
  if (!walk(root_directory, listings, directories)) return false;

  std::vector<std::string> candidates;
  for (std::string& directory : directories) {
    if (listings.admits_file(directory)) candidates.push_back(std::move(directory));
  }
  directories.clear();
  if (candidates.empty()) {
    return report_failure(message::kNothingInTree);
  }

  paths.clear();
  for (const std::string& directory : candidates) collect_matches(directory, listings, paths);
  if (paths.empty()) return report_failure(message::kNothingMatched);
  return true;
}
