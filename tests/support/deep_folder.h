#pragma once

#include "temp_tree.h"

#include <functional>
#include <string>

// Folders deeper than the system's ordinary limits, for the tests of long
// paths.

// Nested folder names, '/'-separated and ending in '/', for a folder below
// the tree's root whose full path, drive left out, holds exactly `length`
// bytes; empty when the root alone leaves no room for a name. The names are
// made of `unit` as often as it fits, then of 'd'.
std::string folder_names_of_length(const TempTree& tree, std::size_t length,
                                   const std::string& unit = "d");

// A folder whose full path may be longer than the system takes by name
// (POSIX: PATH_MAX counts its end). What it holds is made in a short folder
// that is then moved into place, a call that names only the folders; it is
// moved back when the object goes, before the tree is removed, for the same
// reason.
class DeepFolder {
 public:
  // `folder` is relative to the tree's root and ends in '/'; `fill` puts the
  // folder's contents into the short folder whose relative name it is given.
  DeepFolder(const TempTree& tree, const std::string& folder,
             const std::function<void(const std::string&)>& fill);
  ~DeepFolder();
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  // False where the system refuses paths that long.
  bool made() const { return made_; }
  // Relative to the tree's root, without its closing '/'.
  const std::string& path() const { return deepest_; }

 private:
  const TempTree& tree_;
  std::string deepest_;
  bool made_ = false;
};
