#include "discovery/collect_files.h"

#include "common/ascii.h"
#include "common/console.h"
#include "common/messages.h"
#include "paths/path_pieces.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace {

using platform::FindCursor;

bool is_directory(const FindCursor& cursor) {
  return (cursor.attributes() & platform::kAttributeDirectory) != 0;
}

bool is_walkable_subdirectory(const FindCursor& cursor) {
  return is_directory(cursor) && (cursor.attributes() & platform::kAttributeSystem) == 0 &&
         std::strcmp(cursor.name(), ".") != 0 && std::strcmp(cursor.name(), "..") != 0;
}

std::string root_directory_of(const std::string& root) {
  PathPieces pieces;
  split_path(root, kDrivePiece | kDirectoryPiece, pieces);
  return pieces.drive + pieces.directory;
}

// Remembers the directories the walk has taken in, so that links forming a
// cycle, or pointing back into the tree, add nothing twice. A directory whose
// identity cannot be read is let through: listing it will tell.
class VisitedDirectories {
 public:
  bool take_in(const std::string& directory) {
    platform::DirectoryIdentity identity;
    if (!platform::directory_identity(directory, identity)) return true;
    return seen_.insert(identity).second;
  }

 private:
  std::set<platform::DirectoryIdentity> seen_;
};

// Every directory of the tree, breadth-first; false after the failure line
// when one of them cannot be listed.
bool walk(const std::string& root_directory, FindCursor& cursor,
          std::vector<std::string>& directories) {
  VisitedDirectories visited;
  visited.take_in(root_directory);
  directories.push_back(root_directory);
  for (std::size_t i = 0; i < directories.size(); ++i) {
    const std::string directory = directories[i];
    if (!cursor.open(directory + "*.*")) return report_failure(message::kCannotList);
    while (cursor.next()) {
      if (!is_walkable_subdirectory(cursor)) continue;
      std::string subdirectory = directory + cursor.name() + platform::kPathSeparator;
      if (visited.take_in(subdirectory)) directories.push_back(std::move(subdirectory));
    }
    cursor.reset();
  }
  return true;
}

// A directory is a candidate when the extension pattern admits at least one
// entry that is not itself a directory.
bool has_candidate_entry(const std::string& pattern, FindCursor& cursor) {
  bool found = false;
  if (cursor.open(pattern)) {
    while (!found && cursor.next()) found = !is_directory(cursor);
  }
  cursor.reset();
  return found;
}

void collect_matches(const std::string& directory, const std::string& wanted,
                     FindCursor& cursor, PathList& paths) {
  std::vector<std::string> matches;
  if (cursor.open(directory + "*" + wanted)) {
    while (cursor.next()) {
      if (is_directory(cursor)) continue;
      std::string path = directory + cursor.name();
      if (ascii_equal_nocase(wanted, extension_of(path))) matches.push_back(std::move(path));
    }
  }
  cursor.reset();
  std::sort(matches.begin(), matches.end());  // std::string compares bytes as unsigned
  paths.insert(paths.end(), std::make_move_iterator(matches.begin()),
               std::make_move_iterator(matches.end()));
}

}  // namespace

bool collect_files(const std::string& extension, const std::string& root, PathList& paths) {
  const std::string wanted = (!extension.empty() && extension[0] == '.') ? extension : "." + extension;
  FindCursor cursor;

  // A root without a directory (the executable's folder could not be found)
  // would name the current folder, a tree nobody chose: it is not searched.
  const std::string root_directory = root_directory_of(root);
  if (root_directory.empty()) return report_failure(message::kCannotList);
  std::vector<std::string> directories;
  if (!walk(root_directory, cursor, directories)) return false;

  std::vector<std::string> candidates;
  for (const std::string& directory : directories) {
    if (has_candidate_entry(directory + "*" + wanted, cursor)) candidates.push_back(directory);
  }
  directories.clear();
  if (candidates.empty()) {
    return report_failure(message::kNothingInTree);
  }

  paths.clear();
  for (const std::string& directory : candidates) collect_matches(directory, wanted, cursor, paths);
  if (paths.empty()) return report_failure(message::kNothingMatched);
  return true;
}
